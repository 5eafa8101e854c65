#pragma once
// The LevelSelection scene: a grid of twelve level buttons (the levels the settings do not
// make playable always show locked), what the selected level asks of the player, the store
// button, next and back.
void BuildLevelSelectionScene();
