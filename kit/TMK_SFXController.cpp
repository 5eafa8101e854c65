/*
 * Runs the game's sound on one persistent object with two sources, one for the music loop and one
 * for effects. PlayMusicLoop starts a clip at once, while CrossFadeMusicLoop starts a coroutine
 * that fades down, swaps the clip and starts a second coroutine to fade up. The Initialized flag
 * links these calls: it keeps a repeated menu request from restarting the loop. The player's
 * volumes go to the mixer, separately from the source volume that the fades change.
 */
#include "kit/TMK_SFXController.h"

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/SingletonCopy.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "sounds/SoundBank.h"

namespace {
// Raises a fade length to the shortest allowed: 0 or 0.05 becomes 0.1, while 0.5 stays.
// FadeSwitchAudio divides by the result, so it must not be zero.
float KeptAboveZero(float seconds) {
  // NaN fails the comparison too.
  return seconds > TMK_SFXController::kShortestFade ? seconds : TMK_SFXController::kShortestFade;
}
}  // namespace

Ref<TMK_SFXController> TMK_SFXController::CreateDefault(const std::string& name) {
  Ref<TMK_SFXController> made;
  // The batch wakes the controller once it is filled in; a second copy removes itself then.
  World::AwakeBatch batch;
  GameObject* go = GameObject::Create(name);
  TMK_SFXController* c = made = go->AddComponent<TMK_SFXController>();
  AudioSource* music = go->AddComponent<AudioSource>();
  music->loop = true;
  music->SetOutputAudioMixerGroup("Music");
  AudioSource* effects = go->AddComponent<AudioSource>();
  effects->SetOutputAudioMixerGroup("SFX");
  c->BGAudioSource = music;
  c->SFXAudioSource = effects;
  c->SoundMixer = &AudioMixer::Main();
  c->GameSplash = SoundBank::Get("GameSplash");
  c->MenusMusic = SoundBank::Get("MenusMusic");
  c->GamePlayMusic = SoundBank::Get("GamePlayMusic");
  c->LevelComplete = SoundBank::Get("LevelComplete");
  c->LevelFailed = SoundBank::Get("LevelFailed");
  c->CountDown = SoundBank::Get("CountDown");
  c->ButtonPress = SoundBank::Get("ButtonPress");
  c->VirtualItemPurchase = SoundBank::Get("VirtualItemPurchase");
  // The music sits under the effects, and the gameplay loop a little under the menu one.
  c->MenusMusicVolume = 0.8f;
  c->GamePlayVolume = 0.7f;
  return made;  // copied before the batch closes, and reads empty if the copy went away
}

// A later copy stops at the check, so only the kept controller is marked to outlive its scene.
void TMK_SFXController::Awake() {
  if (!KeepFirstCopy(instance_, this)) return;
  DontDestroyOnLoad(gameObject());
  SoundFadeDuration = KeptAboveZero(SoundFadeDuration);
}

void TMK_SFXController::Start() {
  // Session setup comes first because the volumes are read from the saved record. With no record,
  // LoadDefaultVolumes leaves the mixer as it is.
  GameManager::Instance().InitializeGame();
  LoadDefaultVolumes();
}

void TMK_SFXController::PlayMusicLoop(SoundType audioType) {
  if (!BGAudioSource) return;
  switch (audioType) {
    case SoundType::MenusMusic:
      // Menu scenes each ask for this music on start; returning here lets the loop play on instead
      // of jumping back to its beginning.
      if (Initialized) return;
      Initialized = true;
      BGAudioSource->SetVolume(MenusMusicVolume);
      BGAudioSource->clip = MenusMusic;
      BGAudioSource->Play();
      break;
    case SoundType::GamePlayMusic:
      BGAudioSource->clip = GamePlayMusic;
      BGAudioSource->Play();
      break;
    default:
      break;
  }
}

void TMK_SFXController::CrossFadeMusicLoop(SoundType audioType) {
  std::shared_ptr<AudioClip> target;
  if (audioType == SoundType::MenusMusic) {
    target = MenusMusic;
  } else if (audioType == SoundType::GamePlayMusic) {
    target = GamePlayMusic;
    // Cleared so that the next PlayMusicLoop request for the menu music is acted on and does not
    // return early.
    Initialized = false;
  }
  StartCoroutine(FadeSwitchAudio(SoundFadeDuration, FadeType::Out, target));
}

// Progress grows by frame time over fade length: with 0.5 seconds the step is 2, so a frame of
// 0.02 seconds adds 0.04. Unscaled time keeps the fade moving while the game's time scale is zero.
// The body runs at least once, and the loop ends when progress passes 1.
Coroutine TMK_SFXController::FadeSwitchAudio(float timer, FadeType fadeType, std::shared_ptr<AudioClip> clip) {
  float progress = 0;
  const float from = fadeType == FadeType::In ? 0.0f : 1.0f;
  const float step = 1.0f / KeptAboveZero(timer);
  // Both halves move toward GamePlayVolume: a fade-out starts at full volume and falls
  // only as far as that, then the new clip rises from silence to it.
  do {
    const float frame = Time::unscaledDeltaTime();
    progress += step * frame;
    if (BGAudioSource) BGAudioSource->SetVolume(Mathf::Lerp(from, GamePlayVolume, progress));
    co_await WaitForSecondsRealtime{step * frame};
  } while (progress <= 1);
  if (fadeType == FadeType::Out) {
    if (BGAudioSource) {
      BGAudioSource->clip = clip;
      BGAudioSource->Play();
    }
    // The fade-in is a separate coroutine started after the clip is swapped at the low point. It
    // ends without starting another, because only the fade-out branch does so.
    StartCoroutine(FadeSwitchAudio(SoundFadeDuration, FadeType::In, clip));
  }
}

void TMK_SFXController::PauseMusicLoop() {
  if (BGAudioSource) BGAudioSource->Pause();
}

void TMK_SFXController::ResumMusicLoop() {
  if (BGAudioSource) BGAudioSource->UnPause();
}

void TMK_SFXController::StopMusicLoop() {
  Initialized = false;
  if (BGAudioSource) BGAudioSource->Stop();
}

// All effects share one source and its clip is replaced, so a new effect cuts off the one still
// playing.
void TMK_SFXController::PlaySingleSFX(SoundType audioType) {
  std::shared_ptr<AudioClip> effect;
  switch (audioType) {
    case SoundType::GameSplash:
      effect = GameSplash;
      break;
    case SoundType::LevelComplete:
      effect = LevelComplete;
      break;
    case SoundType::LevelFailed:
      effect = LevelFailed;
      break;
    case SoundType::ButtonPressed:
      effect = ButtonPress;
      break;
    case SoundType::CountDown:
      effect = CountDown;
      break;
    case SoundType::VirtualItemPurchased:
      effect = VirtualItemPurchase;
      break;
    default:
      return;  // the music types belong to the music operations
  }
  if (!SFXAudioSource) return;
  SFXAudioSource->clip = effect;
  SFXAudioSource->Play();
}

void TMK_SFXController::SetMusicVolume(float volume) {
  if (SoundMixer) SoundMixer->SetFloat("MusicVolume", volume);
}

void TMK_SFXController::SetSFXVolume(float volume) {
  if (SoundMixer) SoundMixer->SetFloat("SFXVolume", volume);
}

void TMK_SFXController::LoadDefaultVolumes() {
  if (!SaveData::Instance) return;
  SetMusicVolume(SaveData::Instance->MusicVolume);
  SetSFXVolume(SaveData::Instance->SFXVolume);
}
