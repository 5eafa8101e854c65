#include "platform/anim/SpinAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void SpinAnimation::Start() { animator_ = FindClipAnimator(*this, "SpinAnimation"); }

void SpinAnimation::LateUpdate() {
  if (!animator_ || !animator_->isActiveAndEnabled()) return;
  const float degrees = (idleDegreesPerSecond + animator_->GetFloat(parameter) * degreesPerUnit) * Time::deltaTime();
  Transform* t = transform();
  t->SetLocalRotation((t->localRotation() * Quaternion::AngleAxis(degrees, axis)).Normalized());
}
