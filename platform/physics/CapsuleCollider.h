#pragma once
// An upright capsule along the local Y axis; height is end to end, caps included.
#include "platform/physics/Collider.h"

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);

 protected:
  std::unique_ptr<btCollisionShape> CreateUnitShape() const override;
  Vector3 SizeScaling(Vector3 lossyScale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};
