#pragma once
// "GamePlay": the kit game. Every level of the level book on its own table, the survival
// level, the five characters as the level controller's players (each with its touch panel
// as its control group), the camera rig on the controlled top, and the in-level interface.
void BuildGamePlayScene();
// Shows the demo panel of level buttons in the next GamePlay scenes (--demo-panel).
void SetGamePlayDemoPanel(bool shown);
