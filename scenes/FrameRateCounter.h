#pragma once
// The frame-rate counter for desktop players: a small readout in the screen's bottom-left
// corner, over every screen, counted in real time over half a second. It shows while the
// comfort setting (or --show-fps) says so, and measures all along, so it reads right the
// moment it is turned on. It takes no touches.
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"

class Text;

class FrameRateCounter : public Behaviour {
 public:
  static constexpr const char* kObjectName = "FrameRateCounter";
  static constexpr float kWindowSeconds = 0.5f;
  // Over every screen and the desktop advert, under the screen fader.
  static constexpr int kSortingOrder = 32500;

  // Places the counter for the whole run (later calls do nothing).
  static void Install();

  void Update() override;

  Ref<GameObject> Readout;  // shown and hidden
  Ref<Text> Label;

 private:
  static inline Ref<FrameRateCounter> placed_;
  static inline const ProcessReset forget_{[] { placed_.reset(); }};
  float counted_ = 0;
  int frames_ = 0;
};
