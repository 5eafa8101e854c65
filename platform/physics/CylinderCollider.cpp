/*
 * Turns radius and full height into the scaling of a unit cylinder.
 */
#include "platform/physics/CylinderCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

void CylinderCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeDirty();
}

void CylinderCollider::SetHeight(float height) {
  height_ = height;
  MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CylinderCollider::CreateUnitShape() const {
  // Radius 1, half height 1.
  return std::make_unique<btCylinderShape>(btVector3(1.0f, 1.0f, 1.0f));
}

// Radius 0.5 and height 1 at scale (2, 3, 1) give (1, 1.5, 1); Y is a half height.
Vector3 CylinderCollider::SizeScaling(Vector3 s) const {
  float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.z));
  return {r, 0.5f * height_ * std::fabs(s.y), r};
}
