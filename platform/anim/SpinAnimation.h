#pragma once
// Spins its transform about a local axis at a rate read from an Animator float each
// frame, after gameplay has set it: a top's visual turning faster the faster it drives.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/Math.h"

class SpinAnimation : public Behaviour {
 public:
  std::string parameter = "Speed";
  float degreesPerUnit = 120;      // degrees per second for each unit of the parameter
  float idleDegreesPerSecond = 0;  // added on top, so a top at rest can still spin
  Vector3 axis = Vector3::up();

  void Start() override;
  void LateUpdate() override;

 private:
  Ref<Animator> animator_;
};
