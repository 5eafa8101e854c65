/*
 * Exposes the boot scene's builder while its session-starting component stays private.
 */
#pragma once
void BuildBootScene();
