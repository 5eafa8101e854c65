#pragma once
// The player's comfort choices, kept in the preferences (one whole number a key, 1 on, 0 off)
// and read where they take effect, every time, so a change shows at once: camera shake (off
// is reduced motion, which also shortens the win confetti and the knock-out puff), the
// steering ring under the finger, and the frame-rate counter. A preferences file without
// these keys reads as the defaults.
#include <optional>

#include "platform/engine/ProcessReset.h"

class ComfortSettings {
 public:
  static constexpr const char* kCameraShakeKey = "CameraShake";
  static constexpr const char* kSteeringRingKey = "SteeringRing";
  static constexpr const char* kFrameCounterKey = "FrameCounter";
  // Under reduced motion, effects that fly about last this share of their usual time.
  static constexpr float kReducedMotionShare = 0.4f;

  static bool CameraShake();
  static bool SteeringRing();
  static bool FrameCounter();
  // How long an effect of `seconds` lasts with the player's choice of motion.
  static float EffectSeconds(float seconds);

  static void SetCameraShake(bool on);
  static void SetSteeringRing(bool on);
  static void SetFrameCounter(bool on);
  // The counter shows for this run (--show-fps) without changing the stored choice; a
  // choice made in the panel later in the run takes over.
  static void ShowFrameCounterThisRun();

 private:
  static inline std::optional<bool> frameCounterThisRun_;
  static inline const ProcessReset forget_{[] { frameCounterThisRun_.reset(); }};
};
