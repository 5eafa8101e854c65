/*
 * Gives the kit screens shared helpers for sound, scene changes and advert settings. The sound
 * helpers first ask the session whether a sound controller is available and do nothing without
 * one. Scene changes run as one fader chain, with the real target left in the session when the
 * loading screen goes in between.
 */
#include "kit/KitFlow.h"

#include "core/GameManager.h"
#include "core/TMKSettings.h"
#include "kit/TMK_SFXController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/ui/ScreenFader.h"

namespace KitFlow {

void PlaySound(SoundType sound) {
  if (GameManager::Instance().IsSFXControllerAvailable()) TMK_SFXController::Instance()->PlaySingleSFX(sound);
}

void PlayMenuMusic() {
  if (GameManager::Instance().IsSFXControllerAvailable()) {
    TMK_SFXController::Instance()->PlayMusicLoop(SoundType::MenusMusic);
  }
}

void PlayGamePlayMusicIfSilent() {
  if (!GameManager::Instance().IsSFXControllerAvailable()) return;
  TMK_SFXController* sound = TMK_SFXController::Instance().get();
  // A cross-fade from the loading screen is still playing its way into the loop.
  if (!sound->BGAudioSource || sound->BGAudioSource->isPlaying()) return;
  // The volume is set before the loop starts, so the music begins at the gameplay level.
  sound->BGAudioSource->SetVolume(sound->GamePlayVolume);
  sound->PlayMusicLoop(SoundType::GamePlayMusic);
}

void LoadScene(Scenes target, bool throughLoadingScreen, float fadeDuration) {
  Scenes shown = target;
  if (throughLoadingScreen) {
    // The target must be stored before the loading screen opens, since only the loading screen's
    // name goes to the fader.
    GameManager::Instance().NextSceneToLoad = target;
    shown = Scenes::LoadingScreen;
  }
  ScreenFader::FadeIn(fadeDuration).LoadScene(ToString(shown)).FadeOut(fadeDuration);
}

void ReadSceneAdverts(Scenes scene) {
  const AdTypes type = TMKSettings::GetCurrentSceneAdType(scene);
  const int sequence = TMKSettings::GetCurrentSceneSequenceID(scene);
  const bool on = TMKSettings::GetCurrentSceneAdStatus(scene);
  Log::Info("Adverts of scene " + ToString(scene) + ": " + (on ? "on" : "off") + ", " + ToString(type) + ", sequence " +
            std::to_string(sequence));
}

}  // namespace KitFlow
