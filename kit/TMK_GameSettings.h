#pragma once
// The settings panel: two sliders that change the music and effect volumes live, and
// buttons that store them in the progress record or throw them away. It sits on the
// panel's root object; saving or discarding hides that object.
// Below the sliders, switches for the comfort settings: each one is stored in the
// preferences and takes effect the moment it is flipped, so saving or discarding the
// volumes leaves them as they are.
#include "platform/engine/Behaviour.h"

class Slider;
class Toggle;

class TMK_GameSettings : public Behaviour {
 public:
  Ref<Slider> MusicSlider;
  Ref<Slider> SFXSlider;
  Ref<Toggle> CameraShakeToggle;
  Ref<Toggle> SteeringRingToggle;
  Ref<Toggle> FrameCounterToggle;  // desktop builds only

  // The panel reloads its sliders and switches every time it is shown.
  void OnEnable() override;

  void LoadStoredValues();
  void SetMusicVolume();
  void SetSFXVolume();
  void SetCameraShake();
  void SetSteeringRing();
  void SetFrameCounter();
  void SaveSettings();
  void DiscardSettings();
};
