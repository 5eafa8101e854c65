#include "arena/CameraFollow.h"

#include "platform/engine/Time.h"

void CameraFollow::Start() { Self = transform(); }

void CameraFollow::FixedUpdate() {
  if (!Target || !Self) return;
  Vector3 desired = Target->position() - targetOffset;
  const Vector3 left = Self->position();
  Self->SetPosition(Vector3::Lerp(left, desired, Time::fixedDeltaTime * SmoothDamp));
  // Drawn gliding between steps, like the bodies it follows.
  Self->MarkStepFrom(left, Self->rotation());
}
