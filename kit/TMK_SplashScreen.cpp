#include "kit/TMK_SplashScreen.h"

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "core/TMK_SaveLoad.h"
#include "kit/TMK_SFXController.h"
#include "platform/ui/ScreenFader.h"

void TMK_SplashScreen::Start() {
  // The main loop already runs at 60 frames a second, so there is no rate to set here.
  GameManager::Instance().InitializeGame();
  std::vector<bool>& unlocked = SaveData::Instance->isPlayerUnlocked;
  const int players = TMKSettings::GetTotalPlayers();
  if (unlocked.empty() && players > 0) unlocked.push_back(true);
  while (static_cast<int>(unlocked.size()) < players) unlocked.push_back(false);
  TMK_SaveLoad::SaveProgress();

  FadeDuration = TMKSettings::GetFadeDuration();
  if (GameManager::Instance().IsSFXControllerAvailable()) {
    TMK_SFXController::Instance()->PlaySingleSFX(SoundType::GameSplash);
  }
  StartCoroutine(MoveOn());
}

Coroutine TMK_SplashScreen::MoveOn() {
  co_await WaitForSeconds{WaitTime};
  GameManager::Instance().SessionStartScene = Scenes::SplashScreen;
  ScreenFader::FadeIn(FadeDuration).LoadScene(ToString(NextScene)).FadeOut(FadeDuration);
}
