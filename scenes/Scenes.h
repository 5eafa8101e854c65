#pragma once
// Registers every scene of the game under its name.
void RegisterScenes();
