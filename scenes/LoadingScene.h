#pragma once
// "LoadingScreen": the loading bar with a tip while the next scene loads behind it.
void BuildLoadingScene();
