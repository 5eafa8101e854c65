#pragma once
// Kicks its transform back from its resting place and eases it home whenever an Animator
// trigger fires: a gun recoiling on "Shoot". The resting place is where it stands at Start.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/Math.h"

class RecoilAnimation : public Behaviour {
 public:
  std::string trigger = "Shoot";
  Vector3 kick{0, 0, -0.15f};  // local offset at the height of the recoil
  float seconds = 0.2f;        // out and back

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  Ref<Animator> animator_;
  Vector3 rest_;
  float elapsed_ = -1;  // negative while at rest
};
