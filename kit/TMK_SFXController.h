#pragma once
// The kit's one sound controller: a music source, an effect source and the mixer with
// the player's volumes. It keeps the menu music running across menu scenes, switches to
// the gameplay music through a fade-out and fade-in on real time, and plays one effect at
// a time. It lives on an object of the splash scene that survives every scene load.
#include <memory>
#include <string>

#include "core/Enumerations.h"
#include "core/SoundControllerLink.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Coroutine.h"

class TMK_SFXController : public TMK_SFXControllerBase {
 public:
  enum class FadeType { In = 0, Out = 1 };

  // The one live controller; empty until the first one is created and once it is gone.
  static Ref<TMK_SFXController> Instance() { return static_cast<TMK_SFXController*>(instance_.get()); }

  // Seconds of each half of the music switch; always kept above zero.
  float SoundFadeDuration = 0.5f;
  std::shared_ptr<AudioClip> GameSplash;
  std::shared_ptr<AudioClip> MenusMusic;
  std::shared_ptr<AudioClip> GamePlayMusic;
  float MenusMusicVolume = 1;
  float GamePlayVolume = 1;
  std::shared_ptr<AudioClip> LevelComplete;
  std::shared_ptr<AudioClip> LevelFailed;
  std::shared_ptr<AudioClip> CountDown;
  std::shared_ptr<AudioClip> ButtonPress;
  std::shared_ptr<AudioClip> VirtualItemPurchase;
  Ref<AudioSource> BGAudioSource;
  Ref<AudioSource> SFXAudioSource;
  AudioMixer* SoundMixer = nullptr;
  // True while the menu music loop runs.
  bool Initialized = false;

  // The controller object as the scenes place it: both sources (the music one looping,
  // in the "Music" group; the effect one in "SFX"), the game's mixer, the synthesised
  // clips and the tuned volumes.
  // Empty when a controller already lives (the new copy removed itself).
  static Ref<TMK_SFXController> CreateDefault(const std::string& name = "SFXController");

  void Awake() override;
  void Start() override;

  void PlayMusicLoop(SoundType audioType);
  void CrossFadeMusicLoop(SoundType audioType);
  // One half of a switch, stepped over frames on real time; start it on the controller.
  Coroutine FadeSwitchAudio(float timer, FadeType fadeType, std::shared_ptr<AudioClip> clip);
  void PauseMusicLoop() override;
  void ResumMusicLoop() override;
  void StopMusicLoop();
  void PlaySingleSFX(SoundType audioType) override;
  void SetMusicVolume(float volume);
  void SetSFXVolume(float volume);
  void LoadDefaultVolumes();

  // The shortest fade half the controller runs. A zero or negative length would make
  // the fade wait forever or run backwards; since every step also waits step x frame
  // time, a very short one would hold the music for seconds in one jump.
  static constexpr float kShortestFade = 0.1f;
};
