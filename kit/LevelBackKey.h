#pragma once
// The keys a kit level answers. The back key (Escape, Android back, a gamepad's B) closes
// the settings over the level, resumes a paused level and pauses a running one; the pause
// key (P, a gamepad's Start) pauses and resumes. Either first closes an open store (an open
// question in it first), and neither does anything while the brief shows, once the level is
// decided, or while it is being left.
#include "platform/engine/Behaviour.h"

class TMK_GameController;

class LevelBackKey : public Behaviour {
 public:
  Ref<TMK_GameController> controller;

  void Update() override;
};
