#pragma once
// A gentle idle animation for a UI object: it breathes (scale) and floats (vertical
// offset) around where it was laid out, on real time so it keeps moving while the game is
// paused.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class UiMotion : public Behaviour {
 public:
  float period = 2.4f;    // seconds per cycle
  float breathe = 0.04f;  // scale swing, fraction of the size
  float floatBy = 0;      // vertical swing, canvas units
  float phase = 0;        // fraction of a cycle to start at

  void Start() override;
  void Update() override;

 private:
  Vector3 restPosition_;
  Vector3 restScale_;
  float elapsed_ = 0;
};
