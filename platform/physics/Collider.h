#pragma once
// The shape of an object for contacts. Without a Rigidbody on the same object it is a
// static collider that never moves under physics but follows its Transform. A trigger
// reports overlaps (OnTriggerEnter) and never pushes anything.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/PhysicMaterial.h"

class btCollisionObject;
class btCollisionShape;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool value);
  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);
  // Offset of the shape from the object's origin, in local units.
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);

  // The Rigidbody that moves this collider, if any.
  Rigidbody* attachedRigidbody() const { return rigidbody_; }

 protected:
  Collider();
  // The shape at size 1; SizeScaling stretches it to the component's size times the scale.
  virtual std::unique_ptr<btCollisionShape> CreateUnitShape() const = 0;
  virtual Vector3 SizeScaling(Vector3 lossyScale) const = 0;
  // Size fields call this so the shape is rebuilt before the next step.
  void MarkShapeDirty() { shapeDirty_ = true; }
  void OnObjectStateChanged() override { entry_.CopyObjectState(*gameObject()); }

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  // Applies the size and the Transform's scale to the shape; true when it changed.
  bool UpdateShape();
  void ApplySurface(btCollisionObject& object) const;
  Vector3 ScaledCenter() const { return Vector3::Scale(center_, appliedScale_); }
  // Where the shape's middle is when its object stands at (p, q), and back; most shapes sit
  // on their object's origin.
  Vector3 ShapeMiddle(Vector3 p, Quaternion q) const { return center_ == Vector3::zero() ? p : p + q * ScaledCenter(); }
  Vector3 ObjectPlace(Vector3 middle, Quaternion q) const {
    return center_ == Vector3::zero() ? middle : middle - q * ScaledCenter();
  }

  std::unique_ptr<btCollisionShape> shape_;
  // Used while no Rigidbody carries this collider.
  std::unique_ptr<btCollisionObject> staticObject_;
  Rigidbody* rigidbody_ = nullptr;
  PhysicMaterial material_;
  Vector3 center_;
  Vector3 appliedScale_;
  bool enabled_ = true;
  bool isTrigger_ = false;
  bool shapeDirty_ = true;
  bool linked_ = false;
  // A second collider on an object whose Rigidbody already has one.
  bool spare_ = false;
  BodyEntry entry_;
};
