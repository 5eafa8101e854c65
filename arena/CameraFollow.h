#pragma once
// The arena's camera rig: glides after its target every physics step, keeping the rig at
// the target's position minus the offset.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

class CameraFollow : public Behaviour {
 public:
  Ref<Transform> Target;
  Ref<Transform> DefaultTarget;
  float SmoothDamp = 10;
  Vector3 targetOffset;
  Ref<Transform> Self;

  void Start() override;
  void FixedUpdate() override;
  void SwitchDefault() { Target = DefaultTarget; }
};
