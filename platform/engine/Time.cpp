/*
 * Advances the game clock from raw frame seconds and registers its return to starting values with
 * ProcessReset.
 */
#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/ProcessReset.h"

void Time::BeginFrame(float rawSeconds) {
  rawSeconds = std::max(rawSeconds, 0.0f);
  unscaledDeltaTime_ = rawSeconds;
  // A 0.5 s hitch at timeScale 1 adds only about 0.333 s of game time.
  deltaTime_ = std::min(rawSeconds, maximumDeltaTime) * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += rawSeconds;
  ++frameCount_;
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  time_ = unscaledTime_ = 0;
  frameCount_ = 0;
  inFixedStep_ = false;
  fixedStepFraction_ = 0;
  fixedStepCount_ = 0;
}

namespace {
const ProcessReset resetClock([] { Time::Reset(); });
}  // namespace
