#pragma once
// The kit game's in-level interface: the HUD (objective, timer, pause, steering hint), the
// brief, pause and settings panels, the result cards with their rewards and reason panels,
// the tutorial overlay, and the demo panel. Buttons are bound to the level controller.
#include <string>

#include "kit/TMK_GameController.h"

class GameTutorial;
class Transform;

struct GamePlayUiParts {
  Ref<GameObject> canvas;
  Ref<Transform> controlsRoot;  // where the players' control groups go
  Ref<GameObject> steerHint;
  Ref<GameObject> pauseButton;
  Ref<GameObject> objectivePanel;
  Ref<Text> levelLabel;
  Ref<Text> levelName;              // on the brief
  Ref<GameObject> extraTimeNotice;  // on the brief, shown when stored Extra Time is used
};

// On wide screens the steering hint and the character line sit in the lower left corner,
// beside the table, at this scale.
inline constexpr float kWideCornerScale = 0.68f;

// Builds the interface into `controller->Interface` and binds its buttons.
GamePlayUiParts BuildGamePlayUi(TMK_GameController* controller, bool survival, bool demoPanel);
// The overlay of the first level's tutorial: three instructions over the steering hint, the
// objective label and the pause button, in that order. Its last button also stores, under
// kTipsFinishedPreference, that the player has been through the tips.
void BuildTutorialOverlay(GameTutorial* tutorial, const GamePlayUiParts& ui);
// Set (to 1) once the tips were finished: later plays leave the tutorial without instructions,
// so its objective completes at once.
inline constexpr const char* kTipsFinishedPreference = "TipsFinished";
