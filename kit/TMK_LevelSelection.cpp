/*
 * Builds the level list when the scene starts, then keeps the choice in the session's
 * CurrentLevel. A tap on a level button runs SelectLevel, which stores the number, shows the
 * description and has SwitchLevelState redo the locks and the frame. The settings are read before
 * the buttons are set up, since locking depends on them. Next and Back share one flag, so that a
 * second press cannot start another scene change.
 */
#include "kit/TMK_LevelSelection.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "kit/KitFlow.h"
#include "kit/TMK_StoreManager.h"
#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void TMK_LevelSelection::Awake() {
  GameManager::Instance().InitializeGame();
  CurrentScene = Scenes::LevelSelection;
}

void TMK_LevelSelection::Start() {
  PlayableLevels = TMKSettings::GetPlayableLevels();
  LockLevels = TMKSettings::GetLevelLockStatus();
  FadeDuration = TMKSettings::GetFadeDuration();
  KitFlow::ReadSceneAdverts(CurrentScene);
  if (HighlightState) HighlightState->SetActive(false);
  if (InfoPanel) InfoPanel->SetActive(EnableLevelInfo);
  SetUpLevels();
  KitFlow::PlayMenuMusic();
}

void TMK_LevelSelection::SetUpLevels() {
  LevelButtons.clear();
  if (!LevelsPanel) return;
  std::vector<Button*> found = LevelsPanel->GetComponentsInChildren<Button>(true);
  for (std::size_t i = 0; i < found.size(); ++i) {
    // Numbers the buttons in the order they are found; the names must be plain numbers because the
    // sort parses them.
    found[i]->gameObject()->SetName(std::to_string(i + 1));
    LevelButtons.emplace_back(found[i]);
  }
  // Compares as numbers: as text, 10 would come before 2.
  std::stable_sort(LevelButtons.begin(), LevelButtons.end(), [](const Ref<Button>& a, const Ref<Button>& b) {
    return std::stoi(a->gameObject()->name()) < std::stoi(b->gameObject()->name());
  });

  const bool withSound = GameManager::Instance().IsSFXControllerAvailable();
  Ref<TMK_LevelSelection> self = this;
  for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
    Button* button = LevelButtons[i].get();
    const int level = static_cast<int>(i) + 1;
    if (Text* label = button->gameObject()->GetComponentInChildren<Text>(true)) {
      if (EnableDynamicLabels) label->text = std::to_string(level);
      label->gameObject()->SetActive(EnableDynamicLabels);
    }
    button->onClick.AddListener([self, level] {
      if (self) self->SelectLevel(level);
    });
    if (withSound)
      button->onClick.AddListener([self] {
        if (self) self->ButtonPressed();
      });
    // Runs for locked levels too and leaves CurrentLevel on the last button's number, so the
    // selection after the loop has to follow to set the real starting level.
    SelectLevel(level);
  }

  const int stored = SaveData::Instance ? SaveData::Instance->Level : 1;
  // With locking on and 10 playable levels, a stored level of 14 gives 10 and a stored 4 gives 4.
  SelectLevel(LockLevels ? std::min(PlayableLevels, stored) : 1);
}

void TMK_LevelSelection::SelectLevel(int Level) {
  GameManager::Instance().CurrentLevel = Level;
  // A level without a description shows none rather than reading past the list.
  if (InfoText) {
    const bool described = Level >= 1 && Level <= static_cast<int>(LevelInfo.size());
    LocalizedText::Show(InfoText.get(), described ? Say(LevelInfo[static_cast<std::size_t>(Level - 1)]) : AsIs(""));
  }
  SwitchLevelState(Level);
}

void TMK_LevelSelection::SwitchLevelState(int Level) {
  const int unlocked = SaveData::Instance ? SaveData::Instance->Level : 1;
  for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
    Button* button = LevelButtons[i].get();
    if (!button) continue;
    const int index = static_cast<int>(i);
    // The index counts from 0: with 3 levels unlocked, indices 0 to 2 are open and index 3, level
    // 4, is locked. The PlayableLevels limit holds even when locking is off.
    if ((LockLevels && index >= unlocked) || index >= PlayableLevels) {
      button->interactable = false;
      if (Text* label = button->gameObject()->GetComponentInChildren<Text>(true)) label->gameObject()->SetActive(false);
    } else if (index == Level - 1) {
      if (HighlightState) {
        HighlightState->SetActive(true);
        HighlightState->transform()->SetParent(button->transform(), false);
        if (auto* rect = HighlightState->GetComponent<RectTransform>()) {
          // Zero offsets put the frame's edges on its anchors, so it fits the button it has just
          // moved to.
          rect->SetOffsetMin({0, 0});
          rect->SetOffsetMax({0, 0});
        }
      }
    } else {
      button->interactable = true;
    }
  }
}

void TMK_LevelSelection::NextButton() {
  if (StartLoadNextScene) return;
  StartLoadNextScene = true;
  GameManager::Instance().SessionStartScene = CurrentScene;
  ButtonPressed();
  KitFlow::LoadScene(NextScene, EnableLoadingScreen, FadeDuration);
}

void TMK_LevelSelection::BackButton() {
  if (StartLoadNextScene) return;
  ButtonPressed();
  StartLoadNextScene = true;
  KitFlow::LoadScene(PreviousScene, false, FadeDuration);
}

void TMK_LevelSelection::Update() {
  // The store is asked to close only on a back press; if that closes it, the press is used up and
  // the screen stays.
  if (Input::BackPressed() && !TMK_StoreManager::CloseIfOpen()) BackButton();
}

void TMK_LevelSelection::ButtonPressed() { KitFlow::PlaySound(SoundType::ButtonPressed); }
