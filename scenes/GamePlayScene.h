#pragma once
// The GamePlay scene: the kit game. For now it shows the level (or survival) and the top the
// player chose, and a button back to the menu.
void BuildGamePlayScene();
