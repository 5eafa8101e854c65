#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Stands in for the shape until a collider joins; it touches nothing.
btEmptyShape& NoShape() {
  static btEmptyShape shape;
  return shape;
}

// Bullet scales velocity by (1 - damping)^dt per step; this gives the same loss per
// fixed step as v / (1 + drag x dt).
float DampingForDrag(float drag) {
  const float dt = Time::fixedDeltaTime;
  float keep = std::pow(1.0f + std::max(drag, 0.0f) * dt, -1.0f / dt);
  return std::clamp(1.0f - keep, 0.0f, 1.0f);
}
}  // namespace

Rigidbody::Rigidbody() : motionState_(std::make_unique<btDefaultMotionState>()) {
  btRigidBody::btRigidBodyConstructionInfo info(mass_, motionState_.get(), &NoShape());
  body_ = std::make_unique<btRigidBody>(info);
  // Bodies sleep only when nearly still, so slow glides are not frozen.
  body_->setSleepingThresholds(0.05f, 0.05f);
  body_->setGravity(ToBullet(Physics::gravity()));
  ApplyDamping();
  PhysicsWorld::Get().Register(this);
}

Rigidbody::~Rigidbody() { PhysicsWorld::Get().Unregister(this); }

void Rigidbody::SetMass(float mass) {
  mass_ = std::max(mass, 1e-7f);
  massDirty_ = true;
  ApplyMass();
}

void Rigidbody::ApplyMass() {
  massDirty_ = false;
  if (isKinematic_) {
    body_->setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (body_->getCollisionShape() != &NoShape()) body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    body_->setMassProps(mass_, inertia);
  }
  body_->updateInertiaTensor();
}

bool Rigidbody::UseShapeOf(Collider* c) {
  btCollisionShape* shape = c && c->shape_ ? c->shape_.get() : &NoShape();
  if (body_->getCollisionShape() == shape) return false;
  body_->setCollisionShape(shape);
  // Pairs are only made for objects that carry their collider.
  body_->setUserPointer(shape == &NoShape() ? nullptr : c);
  if (c) c->ApplySurface(*body_);
  return true;
}

Quaternion Rigidbody::RotationOf(const btMatrix3x3& basis) {
  static_assert(sizeof(basis) == sizeof(lastBasis_));
  // The exact bits are the cache key: any change of the basis, even of a sign of zero, recomputes.
  if (!lastBasisKnown_ ||
      std::memcmp(lastBasis_.data(), &basis, sizeof(basis)) != 0) {  // NOLINT(bugprone-suspicious-memory-comparison)
    btQuaternion q;
    basis.getRotation(q);
    basisRotation_ = FromBullet(q);
    // Reading a basis (three rows of four floats) as bytes into floats is well defined.
    std::memcpy(lastBasis_.data(), &basis, sizeof(basis));  // NOLINT(bugprone-undefined-memory-manipulation)
    lastBasisKnown_ = true;
  }
  return basisRotation_;
}

Vector3 Rigidbody::velocity() const { return FromBullet(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(Vector3 v) {
  if (isKinematic_) return;
  body_->setLinearVelocity(ToBullet(v) * body_->getLinearFactor());
  body_->activate();
}

Vector3 Rigidbody::angularVelocity() const { return FromBullet(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (isKinematic_) return;
  body_->setAngularVelocity(ToBullet(w) * body_->getAngularFactor());
  body_->activate();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  // Either way the body starts still: a kinematic body's speed was only its last sweep.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  // Kinematic bodies are moved through their motion state; start where the body is.
  if (kinematic) motionState_->setWorldTransform(body_->getWorldTransform());
  body_->setCollisionFlags(flags);
  ApplyMass();
  if (kinematic) {
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
  }
  // Bullet sorts bodies into static and dynamic when they are added.
  PhysicsWorld::Get().Reinsert(*this);
  SetUseGravity(useGravity_);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  int flags = body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  if (!useGravity) flags |= BT_DISABLE_WORLD_GRAVITY;
  body_->setFlags(flags);
  body_->setGravity(useGravity ? ToBullet(Physics::gravity()) : btVector3(0, 0, 0));
  body_->activate();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  auto keep = [c](unsigned flag) { return (c & flag) ? 0.0f : 1.0f; };
  body_->setLinearFactor(btVector3(keep(FreezePositionX), keep(FreezePositionY), keep(FreezePositionZ)));
  body_->setAngularFactor(btVector3(keep(FreezeRotationX), keep(FreezeRotationY), keep(FreezeRotationZ)));
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  ApplyDamping();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  angularDrag_ = angularDrag;
  ApplyDamping();
}

void Rigidbody::ApplyDamping() { body_->setDamping(DampingForDrag(drag_), DampingForDrag(angularDrag_)); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic_) return;
  // Every mode becomes a force over the next step; Bullet clears forces after each step.
  const float dt = Time::fixedDeltaTime;
  btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      break;
    case ForceMode::Impulse:
      f /= dt;
      break;
    case ForceMode::VelocityChange:
      f *= mass_ / dt;
      break;
    case ForceMode::Acceleration:
      f *= mass_;
      break;
  }
  body_->applyCentralForce(f);
  body_->activate();
}

void Rigidbody::MovePosition(Vector3 position) { pendingPosition_ = position; }

void Rigidbody::MoveRotation(Quaternion rotation) { pendingRotation_ = rotation; }
