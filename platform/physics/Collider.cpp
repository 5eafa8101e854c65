#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kDefaultMargin = 0.04f;
// Bullet divides by the scaling when it changes; a flat axis stays just above zero.
constexpr float kMinExtent = 1e-4f;
}  // namespace

Collider::Collider() : staticObject_(std::make_unique<btCollisionObject>()) {
  staticObject_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  staticObject_->setUserPointer(this);
  ApplySurface(*staticObject_);
  PhysicsWorld::Get().Register(this);
}

Collider::~Collider() { PhysicsWorld::Get().Unregister(this); }

void Collider::SetTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  ApplySurface(rigidbody_ ? static_cast<btCollisionObject&>(*rigidbody_->body_) : *staticObject_);
  // Which pairs exist depends on the flag, so the object is filtered again.
  (rigidbody_ ? rigidbody_->entry_ : entry_).needsReinsert = true;
}

void Collider::SetMaterial(const PhysicMaterial& material) {
  material_ = material;
  ApplySurface(rigidbody_ ? static_cast<btCollisionObject&>(*rigidbody_->body_) : *staticObject_);
}

void Collider::SetCenter(Vector3 center) {
  center_ = center;
  MarkShapeDirty();
}

void Collider::ApplySurface(btCollisionObject& object) const {
  object.setFriction(material_.friction);
  object.setRestitution(material_.bounciness);
  int flags = object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
}

bool Collider::UpdateShape() {
  Vector3 scale = transform()->lossyScale();
  if (!shapeDirty_ && scale == appliedScale_) return false;
  shapeDirty_ = false;
  appliedScale_ = scale;
  if (!shape_) {
    shape_ = CreateUnitShape();
    staticObject_->setCollisionShape(shape_.get());
  }
  Vector3 extent = SizeScaling(scale);
  extent = {std::max(extent.x, kMinExtent), std::max(extent.y, kMinExtent), std::max(extent.z, kMinExtent)};
  shape_->setLocalScaling(ToBullet(extent));
  // Box and cylinder keep their full size when the margin changes; small shapes get a
  // smaller margin so it never exceeds the shape itself.
  float smallest = std::min({extent.x, extent.y, extent.z});
  shape_->setMargin(std::min(kDefaultMargin, 0.2f * smallest));
  return true;
}
