#pragma once
// A small shake of the main camera on big hits and blasts: the camera leaves its resting
// place by a random offset that dies away quickly. The player may turn it off (reduced motion).
#include <random>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class CameraShake : public Behaviour {
 public:
  static constexpr float kFade = 9;  // per second: the shake falls to a tenth in about 0.25 s

  // Shakes the scene's camera by up to `strength` units (the strongest shake wins).
  static void Kick(float strength);
  float amplitude() const { return amplitude_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Vector3 rest_;
  bool resting_ = true;
  float amplitude_ = 0;
  std::minstd_rand jitter_{7};  // its own sequence: the match's seeded one is not drawn on
};
