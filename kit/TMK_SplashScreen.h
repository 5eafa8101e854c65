#pragma once
// The first screen of a run: it starts the session, makes sure the progress record has
// one unlock flag per player, plays the splash sound, waits, and fades into the next scene.
#include "core/Enumerations.h"
#include "platform/engine/Behaviour.h"

class TMK_SplashScreen : public Behaviour {
 public:
  Scenes NextScene = Scenes::MainMenu;
  float WaitTime = 2.5f;
  float FadeDuration = 0.5f;

  void Start() override;

 private:
  Coroutine MoveOn();
};
