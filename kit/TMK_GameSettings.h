#pragma once
// The settings panel: two sliders that change the music and effect volumes live, and
// buttons that store them in the progress record or throw them away. It sits on the
// panel's root object; saving or discarding hides that object.
#include "platform/engine/Behaviour.h"

class Slider;

class TMK_GameSettings : public Behaviour {
 public:
  Ref<Slider> MusicSlider;
  Ref<Slider> SFXSlider;

  // The panel reloads its sliders every time it is shown.
  void OnEnable() override;

  void LoadStoredValues();
  void SetMusicVolume();
  void SetSFXVolume();
  void SaveSettings();
  void DiscardSettings();
};
