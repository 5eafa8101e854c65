#include "kit/TMK_MainMenu.h"

#include <string>

#include "bridge/SendMsgAndroidUtil.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "core/TMK_SaveLoad.h"
#include "kit/KitFlow.h"
#include "monetization/PW_PrivacyConsent.h"
#include "monetization/Pursewise.h"
#include "platform/device/Input.h"
#include "platform/device/Vibration.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void TMK_MainMenu::Awake() { GameManager::Instance().InitializeGame(); }

void TMK_MainMenu::Start() {
  // The main loop already runs at 60 frames a second, so there is no rate to set here.
  FadeDuration = TMKSettings::GetFadeDuration();
  KitFlow::ReadSceneAdverts(CurrentScene);
  if (SettingsScreen) SettingsScreen->SetActive(false);
  if (ExitScreen) ExitScreen->SetActive(false);
  KitFlow::PlayMenuMusic();
  SetCoins();
  ShowVibration();
}

namespace {
// The privacy panel lies over the menu: the back key closes it first.
bool CloseConsentPanel() {
  Pursewise* facade = Pursewise::Instance();
  return facade && facade->_Privacy && facade->_Privacy->CloseIfShown();
}
}  // namespace

void TMK_MainMenu::Update() {
  // Back closes the panel on top (consent, settings, exit) before it offers to leave.
  if (Input::BackPressed() && !CloseConsentPanel()) {
    if (SettingsScreen && SettingsScreen->activeSelf())
      CloseSettingsScreen();
    else if (ExitScreen && ExitScreen->activeSelf())
      CloseExitScreen();
    else
      OpenExitScreen();
  }
  // The record changes under the menu: free coins, purchases, doubled rewards, a reset.
  SetCoins();
  ShowVibration();
}

void TMK_MainMenu::ShowVibration() {
  if (VibrateButton && SaveData::Instance) VibrateButton->sprite = VibrateSprite[SaveData::Instance->Vibration ? 1 : 0];
}

void TMK_MainMenu::PlayLevelsMode() { Play(GameMode::LevelMode); }

void TMK_MainMenu::PlaySurvivalMode() { Play(GameMode::SurvivalMode); }

void TMK_MainMenu::Play(GameMode mode) {
  if (StartLoadNextScene) return;
  ButtonPressed();
  StartLoadNextScene = true;
  GameManager::Instance().SessionStartScene = CurrentScene;
  GameManager::Instance().CurrentGameMode = mode;
  KitFlow::LoadScene(mode == GameMode::LevelMode ? NextScene : SurvivalModeScene, EnableLoadingScreen, FadeDuration);
}

void TMK_MainMenu::OpenSettingsScreen() {
  ButtonPressed();
  if (SettingsScreen) SettingsScreen->SetActive(true);
}

void TMK_MainMenu::CloseSettingsScreen() {
  ButtonPressed();
  if (SettingsScreen) SettingsScreen->SetActive(false);
}

void TMK_MainMenu::OpenExitScreen() {
  ButtonPressed();
  if (ExitScreen) ExitScreen->SetActive(true);
}

void TMK_MainMenu::CloseExitScreen() {
  ButtonPressed();
  if (ExitScreen) ExitScreen->SetActive(false);
}

void TMK_MainMenu::PrivacyDialogue() {
  if (Pursewise* facade = Pursewise::Instance()) facade->ShowConsentDialogue();
}

void TMK_MainMenu::ToggleVibrate() {
  SaveData& record = *SaveData::Instance;
  record.Vibration = !record.Vibration;
  ShowVibration();
  if (record.Vibration) {
    Vibration::Vibrate();
    SendMsgAndroidUtil::Instance()->ClickSelectBtn("VibrateTrue");
  } else {
    SendMsgAndroidUtil::Instance()->ClickSelectBtn("VibrateFalse");
  }
  TMK_SaveLoad::SaveProgress();
}

void TMK_MainMenu::ResetGame() {
  SaveData::Instance.reset();
  TMK_SaveLoad::DeleteProgress();
  SaveData::Instance = std::make_unique<SaveData>();
  TMK_SaveLoad::LoadProgress();
}

void TMK_MainMenu::Get500CoinsMethod() {
  // The answer may come after this menu is gone; the coins are paid all the same.
  Ref<TMK_MainMenu> self = this;
  SendMsgAndroidUtil::Instance()->ClickWatchAdBtn(kRewardName, [self] {
    if (!SaveData::Instance) return;
    SaveData::Instance->AddCoins(kRewardCoins);
    TMK_SaveLoad::SaveProgress();  // a watched reward is never lost to a quit
    if (self) self->SetCoins();
  });
}

void TMK_MainMenu::SetCoins() {
  if (!Coins || !SaveData::Instance) return;
  std::string shown = std::to_string(SaveData::Instance->Coins);
  if (Coins->text != shown) Coins->text = shown;
}

void TMK_MainMenu::HidePellamNative() { SendMsgAndroidUtil::Instance()->ClickOpenUIBtn(kSelectionPanel, true); }

void TMK_MainMenu::ShowPellamNative() { SendMsgAndroidUtil::Instance()->ClickOpenUIBtn(kSelectionPanel, false); }

void TMK_MainMenu::ButtonPressed() { KitFlow::PlaySound(SoundType::ButtonPressed); }

void TMK_MainMenu::ExitGame() { Engine::Get().RequestQuit(0); }
