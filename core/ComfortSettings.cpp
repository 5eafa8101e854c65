/*
 * Reads and writes the comfort switches straight through Preferences, with no cached copy. Only
 * the frame counter has a second source, a value for this run that wins over the stored one until
 * SetFrameCounter clears it.
 */
#include "core/ComfortSettings.h"

#include "platform/device/Preferences.h"

namespace {
// Any number other than 0 reads as on.
bool Stored(const char* key, bool byDefault) { return Preferences::GetInt(key, byDefault ? 1 : 0) != 0; }
void Store(const char* key, bool on) { Preferences::SetInt(key, on ? 1 : 0); }
}  // namespace

bool ComfortSettings::CameraShake() { return Stored(kCameraShakeKey, true); }
bool ComfortSettings::SteeringRing() { return Stored(kSteeringRingKey, true); }
bool ComfortSettings::FrameCounter() { return frameCounterThisRun_.value_or(Stored(kFrameCounterKey, false)); }

// With shake off, 2 seconds become 0.8.
float ComfortSettings::EffectSeconds(float seconds) { return CameraShake() ? seconds : seconds * kReducedMotionShare; }

void ComfortSettings::SetCameraShake(bool on) { Store(kCameraShakeKey, on); }
void ComfortSettings::SetSteeringRing(bool on) { Store(kSteeringRingKey, on); }

void ComfortSettings::SetFrameCounter(bool on) {
  frameCounterThisRun_.reset();
  Store(kFrameCounterKey, on);
}

void ComfortSettings::ShowFrameCounterThisRun() { frameCounterThisRun_ = true; }
