#include "platform/anim/RecoilAnimation.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"

namespace {
// The kick takes the first fifth of the time, the way home the rest.
constexpr float kKickShare = 0.2f;

float Offset(float progress) {
  if (progress < kKickShare) return Tween::Evaluate(Ease::OutQuad, progress / kKickShare);
  return 1 - Tween::Evaluate(Ease::InOutQuad, (progress - kKickShare) / (1 - kKickShare));
}
}  // namespace

void RecoilAnimation::Start() {
  animator_ = FindClipAnimator(*this, "RecoilAnimation");
  rest_ = transform()->localPosition();
}

void RecoilAnimation::LateUpdate() {
  if (!animator_ || !animator_->isActiveAndEnabled()) return;
  // A shot restarts the recoil and shows in the frame it was fired.
  if (animator_->ConsumeTrigger(trigger)) elapsed_ = 0;
  if (elapsed_ < 0) return;
  elapsed_ += Time::deltaTime();
  const float progress = seconds > 0 ? std::min(elapsed_ / seconds, 1.0f) : 1.0f;
  transform()->SetLocalPosition(rest_ + kick * Offset(progress));
  if (progress >= 1.0f) elapsed_ = -1;
}

void RecoilAnimation::OnDisable() {
  // A gun hidden mid-recoil comes back at rest.
  if (elapsed_ < 0) return;
  elapsed_ = -1;
  transform()->SetLocalPosition(rest_);
}
