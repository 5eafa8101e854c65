#pragma once
// An upright cylinder along the local Y axis; the radius takes the larger of the X and Z
// scales, the height the Y scale.
#include "platform/physics/Collider.h"

class CylinderCollider : public Collider {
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
  float height_ = 1.0f;
};
