/*
 * Prepares the session and the saved unlock flags, then leaves the splash through MoveOn, reached
 * either when the timed wait ends or by an accepted tap.
 */
#include "kit/TMK_SplashScreen.h"

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "core/TMK_SaveLoad.h"
#include "core/UnlockList.h"
#include "kit/KitFlow.h"
#include "kit/TMK_SFXController.h"
#include "platform/engine/Time.h"
#include "platform/ui/ScreenFader.h"

void TMK_SplashScreen::Start() {
  // The main loop already runs at 60 frames a second, so there is no rate to set here.
  GameManager::Instance().InitializeGame();
  KitFlow::ReadSceneAdverts(Scenes::SplashScreen);
  PadUnlockList(SaveData::Instance->isPlayerUnlocked, TMKSettings::GetTotalPlayers());
  TMK_SaveLoad::SaveProgress();

  FadeDuration = TMKSettings::GetFadeDuration();
  if (GameManager::Instance().IsSFXControllerAvailable()) {
    TMK_SFXController::Instance()->PlaySingleSFX(SoundType::GameSplash);
  }
  shownAt_ = Time::time();
  StartCoroutine(WaitThenMoveOn());
}

// With SkipAfter at 0.5, a tap at 0.3 seconds is ignored and one at 0.6 moves on. Stopping the
// waiting coroutine keeps it from calling MoveOn a second time, and movingOn_ turns away taps
// after either route.
void TMK_SplashScreen::Skip() {
  if (movingOn_ || Time::time() - shownAt_ < SkipAfter) return;
  StopAllCoroutines();
  MoveOn();
}

Coroutine TMK_SplashScreen::WaitThenMoveOn() {
  co_await WaitForSeconds{WaitTime};
  MoveOn();
}

void TMK_SplashScreen::MoveOn() {
  movingOn_ = true;
  GameManager::Instance().SessionStartScene = Scenes::SplashScreen;
  ScreenFader::FadeIn(FadeDuration).LoadScene(ToString(NextScene)).FadeOut(FadeDuration);
}
