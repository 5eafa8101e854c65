/*
 * Start keeps the laid-out position and scale, and Update rebuilds both from them with one sine
 * wave, so swings never add up to drift.
 */
#include "scenes/UiMotion.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void UiMotion::Start() {
  restPosition_ = transform()->localPosition();
  restScale_ = transform()->localScale();
}

void UiMotion::Update() {
  elapsed_ += Time::unscaledDeltaTime();
  float wave = std::sin((elapsed_ / (period > 0 ? period : 1) + phase) * 6.2831853f);
  transform()->SetLocalScale(restScale_ * (1 + breathe * wave));
  transform()->SetLocalPosition(restPosition_ + Vector3{0, floatBy * wave, 0});
}
