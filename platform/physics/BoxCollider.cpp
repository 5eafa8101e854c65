/*
 * Stretches a cube of edge 1 to the box's size, so the scaling is the full edge length; a mirrored
 * axis counts as positive.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateUnitShape() const {
  return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
}

Vector3 BoxCollider::SizeScaling(Vector3 s) const {
  return {size_.x * std::fabs(s.x), size_.y * std::fabs(s.y), size_.z * std::fabs(s.z)};
}
