/*
 * Kick reaches the enabled shaker through one static reference and raises its amplitude;
 * LateUpdate then moves the camera about rest_ and lets the amplitude fade. The resting place is
 * read again only while resting_ is true, so a shaken position is never taken for it.
 */
#include "arena/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "core/ComfortSettings.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {
Ref<CameraShake>& Current() {
  static Ref<CameraShake> current;
  return current;
}
const ProcessReset resetCurrent([] { Current().reset(); });
}  // namespace

void CameraShake::Kick(float strength) {
  if (!ComfortSettings::CameraShake()) return;
  if (CameraShake* shake = Current().get()) shake->amplitude_ = std::max(shake->amplitude_, strength);
}

void CameraShake::OnEnable() { Current() = this; }

void CameraShake::OnDisable() {
  // If another shaker has been enabled since, it is the current one and must stay so.
  if (Current().get() == this) Current().reset();
  if (!resting_) transform()->SetLocalPosition(rest_);
  resting_ = true;
  amplitude_ = 0;
}

void CameraShake::LateUpdate() {
  if (resting_) rest_ = transform()->localPosition();
  // Turned off mid-shake, the camera is back at its place in the same frame.
  if (amplitude_ < 0.005f || !ComfortSettings::CameraShake()) {
    // The fade alone never reaches zero, so a tiny amplitude ends the shake and puts the camera
    // exactly back.
    if (!resting_) transform()->SetLocalPosition(rest_);
    resting_ = true;
    amplitude_ = 0;
    return;
  }
  std::uniform_real_distribution<float> spread(-1, 1);
  // At amplitude 0.2, x and y each move by up to 0.2 either way; the depth stays as it is.
  transform()->SetLocalPosition(rest_ + Vector3(spread(jitter_), spread(jitter_), 0) * amplitude_);
  resting_ = false;
  // A paused match holds its shake still.
  amplitude_ *= std::exp(-kFade * Time::deltaTime());
}
