#pragma once
// The level selection screen: turns the buttons under its levels panel into numbered level
// buttons, locks the levels beyond the player's progress, frames the selected one, shows
// what it asks of the player and hands the choice to the session.
#include <string>
#include <vector>

#include "core/Enumerations.h"
#include "platform/engine/Behaviour.h"

class Button;
class GameObject;
class Text;

class TMK_LevelSelection : public Behaviour {
 public:
  Scenes PreviousScene = Scenes::MainMenu;
  Scenes NextScene = Scenes::PlayerSelection;
  bool EnableLoadingScreen = false;
  bool EnableLevelInfo = true;
  bool EnableDynamicLabels = true;
  Ref<GameObject> LevelsPanel;
  Ref<GameObject> HighlightState;
  Ref<GameObject> InfoPanel;
  Ref<Text> InfoText;
  // Index = level - 1; one entry per level button.
  std::vector<std::string> LevelInfo;  // text keys
  float FadeDuration = 0.5f;
  int PlayableLevels = 10;
  bool LockLevels = true;
  std::vector<Ref<Button>> LevelButtons;
  Scenes CurrentScene = Scenes::LevelSelection;
  bool StartLoadNextScene = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SelectLevel(int Level);
  void SwitchLevelState(int Level);
  void NextButton();
  void BackButton();
  void ButtonPressed();

 private:
  void SetUpLevels();
};
