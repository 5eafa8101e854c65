/*
 * Shapes a ball as a unit sphere plus one uniform scaling: radius 0.5 under scale (1, -3, 2) gives
 * 1.5 on every axis.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateUnitShape() const {
  return std::make_unique<btSphereShape>(1.0f);
}

Vector3 SphereCollider::SizeScaling(Vector3 s) const {
  float r = radius_ * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return {r, r, r};
}
