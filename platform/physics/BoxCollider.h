/*
 * Keeps a box's full edge lengths, 1 by default; SetSize also marks the shape dirty so the change
 * gets applied.
 */
#pragma once
// A box centred on the collider's centre.
#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);

 protected:
  std::unique_ptr<btCollisionShape> CreateUnitShape() const override;
  Vector3 SizeScaling(Vector3 lossyScale) const override;

 private:
  Vector3 size_ = Vector3::one();
};
