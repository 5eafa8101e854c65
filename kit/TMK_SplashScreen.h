#pragma once
// The first screen of a run: it starts the session, makes sure the progress record has
// one table-skin unlock flag (isPlayerUnlocked) per player, plays the splash sound, waits,
// and fades into the next scene. The kit characters' own flags are player selection's.
// A tap once it has been up for `SkipAfter` seconds moves on at once.
#include "core/Enumerations.h"
#include "platform/engine/Behaviour.h"

class TMK_SplashScreen : public Behaviour {
 public:
  Scenes NextScene = Scenes::MainMenu;
  float WaitTime = 2.5f;
  float FadeDuration = 0.5f;
  float SkipAfter = 0.5f;  // seconds of game time before a tap may skip the wait

  void Start() override;
  // Bound to the tap anywhere on the splash; too early or a second time it does nothing.
  void Skip();

 private:
  Coroutine WaitThenMoveOn();
  void MoveOn();

  double shownAt_ = 0;
  bool movingOn_ = false;
};
