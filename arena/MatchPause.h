#pragma once
// Pausing a match: the HUD's pause button, Escape, the Android back key or a gamepad's B,
// the pause key (P or a gamepad's Start, which also resumes), and the window
// losing focus (or the game going to the background) open the pause panel with the game's
// time and its music stopped. Back again closes the settings over it, then resumes.
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

class MatchPause : public Behaviour {
 public:
  Ref<GameObject> Panel;     // resume, settings, back to the menu
  Ref<GameObject> Settings;  // the shared settings panel, opened over it
  Ref<GameObject> Button;    // the HUD's pause button, hidden while paused

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool Paused() const { return paused_; }
  void Pause();
  void Resume();
  void OpenSettings();
  void BackToMenu();

 private:
  // A match is on between the countdown's start and its result.
  static bool MatchRunning();
  bool paused_ = false;
  int focusListener_ = 0;
};
