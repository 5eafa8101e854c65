/*
 * Loads the session's next scene behind a progress bar. LoadRoutine starts the load with
 * activation held back, Update moves the bar, and ActivationRoutine fades the screen and lets the
 * scene in. They share Async: until it is set, Update does nothing.
 */
#include "kit/TMK_LoadingScreen.h"

#include <algorithm>

#include "core/Enumerations.h"
#include "core/GameManager.h"
#include "core/TMKSettings.h"
#include "kit/KitFlow.h"
#include "kit/TMK_SFXController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenFader.h"

float TMK_LoadingScreen::NextFill(float fill, float loadProgress, float frameTime) {
  if (fill < 0.8f) return Mathf::Lerp(fill, loadProgress, frameTime);
  if (fill == 1.0f) return fill;
  return fill + (1.0f - fill) * std::min(1.0f, 5.0f * frameTime);
}

void TMK_LoadingScreen::Start() {
  FadeDuration = TMKSettings::GetFadeDuration();
  KitFlow::ReadSceneAdverts(Scenes::LoadingScreen);
  if (LoadingBar) LoadingBar->SetFillAmount(0);
  if (GameManager::Instance().IsSFXControllerAvailable()) {
    TMK_SFXController::Instance()->PlayMusicLoop(SoundType::MenusMusic);
  }
  StartCoroutine(LoadRoutine());
}

Coroutine TMK_LoadingScreen::LoadRoutine() {
  co_await WaitForSeconds{DelayTime};
  const std::string target = ToString(GameManager::Instance().NextSceneToLoad);
  Async = SceneManager::LoadSceneAsync(target);
  if (!Async) {
    // The scene manager has logged why; a player is not left on the loading screen.
    Log::Error("Loading screen: " + target + " cannot be loaded, returning to the main menu");
    ScreenFader::FadeIn(FadeDuration).LoadScene(ToString(Scenes::MainMenu)).FadeOut(FadeDuration);
    co_return;
  }
  Async->allowSceneActivation = false;
}

void TMK_LoadingScreen::Update() {
  if (!Async || Async->isDone() || !LoadingBar) return;
  float fill = NextFill(LoadingBar->fillAmount(), Async->progress(), Time::deltaTime());
  LoadingBar->SetFillAmount(fill);
  // The load progress stops at 0.9 while activation is held back: 0.9 means loaded.
  if (fill >= 0.98f && Async->progress() >= 0.9f && !LevelLoadComplete) {
    // Update keeps running until the load is done, so the flag stops later frames from starting
    // the routine again.
    LevelLoadComplete = true;
    StartCoroutine(ActivationRoutine());
  }
}

Coroutine TMK_LoadingScreen::ActivationRoutine() {
  if (GameManager::Instance().NextSceneToLoad == Scenes::GamePlay &&
      GameManager::Instance().IsSFXControllerAvailable()) {
    TMK_SFXController* sound = TMK_SFXController::Instance().get();
    sound->Initialized = false;
    sound->StartCoroutine(
        sound->FadeSwitchAudio(sound->SoundFadeDuration, TMK_SFXController::FadeType::Out, sound->GamePlayMusic));
  }
  ScreenFader::FadeIn(FadeDuration);
  // Waits out the fade plus a margin, 0.7 s for a 0.5 s fade, so that the scenes change behind it.
  co_await WaitForSeconds{FadeDuration + 0.2f};
  Async->allowSceneActivation = true;
  ScreenFader::FadeOut(FadeDuration);
}
