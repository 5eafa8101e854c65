#pragma once
// A ball; under non-uniform scale it takes the largest axis.
#include "platform/physics/Collider.h"

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> CreateUnitShape() const override;
  Vector3 SizeScaling(Vector3 lossyScale) const override;

 private:
  float radius_ = 0.5f;
};
