/*
 * Turns radius and end-to-end height into the scaling of a unit capsule.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateUnitShape() const {
  // Radius 1 and a straight part of half length 1; scaling sets both.
  return std::make_unique<btCapsuleShape>(1.0f, 2.0f);
}

Vector3 CapsuleCollider::SizeScaling(Vector3 s) const {
  float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.z));
  // The caps take r at each end: height 2 and radius 0.5 leave 0.5. A height below the diameter
  // gives 0, a sphere.
  float halfStraight = std::max(0.0f, 0.5f * height_ * std::fabs(s.y) - r);
  return {r, halfStraight, r};
}
