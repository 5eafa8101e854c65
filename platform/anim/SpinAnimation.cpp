#include "platform/anim/SpinAnimation.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void SpinAnimation::Start() { animator_ = FindClipAnimator(*this, "SpinAnimation"); }

void SpinAnimation::LateUpdate() {
  if (!animator_ || !animator_->isActiveAndEnabled()) return;
  const float degrees = (idleDegreesPerSecond + animator_->GetFloat(parameter) * degreesPerUnit) * Time::deltaTime();
  Transform* t = transform();
  Quaternion turned = t->localRotation() * Quaternion::AngleAxis(degrees, axis);
  // Rounding stretches the rotation a little each frame; it is put back only once that
  // shows, not at a square root a frame for every spinner.
  const float lengthSquared = turned.x * turned.x + turned.y * turned.y + turned.z * turned.z + turned.w * turned.w;
  if (std::fabs(lengthSquared - 1) > 1e-4f) turned = turned.Normalized();
  t->SetLocalRotation(turned);
}
