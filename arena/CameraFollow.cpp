#include "arena/CameraFollow.h"

#include "platform/engine/Time.h"

void CameraFollow::Start() { Self = transform(); }

void CameraFollow::FixedUpdate() {
  if (!Target || !Self) return;
  Vector3 desired = Target->position() - targetOffset;
  Self->SetPosition(Vector3::Lerp(Self->position(), desired, Time::fixedDeltaTime * SmoothDamp));
}
