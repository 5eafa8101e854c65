#pragma once
// The in-level interface the level controller shows and fills, and the reasons a level can
// be lost, each with its icon.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace PellamInteractive::Tamsel::GameController {

struct GameOverReason {
  std::shared_ptr<Texture> Icon;
  std::string Reason;  // a text key
};

struct GamePlayUI {
  Ref<GameObject> PauseScreen;
  Ref<GameObject> LevelBrief;
  Ref<GameObject> SettingsScreen;
  Ref<GameObject> LevelComplete;
  Ref<GameObject> LevelFailed;
  Ref<GameObject> GameComplete;
  Ref<GameObject> RewardsPanel;
  std::vector<Ref<Text>> RewardsText;  // one per reward entry of the level
  Ref<GameObject> ReasonPanel;
  Ref<Image> ReasonIcon;
  Ref<Text> ReasonText;
  Ref<GameObject> GameTimer;
  Ref<Text> TimerText;
  Ref<Text> BriefingText;
  Ref<Text> ObjectiveText;  // sits in a panel of its own (its parent)
};

}  // namespace PellamInteractive::Tamsel::GameController
