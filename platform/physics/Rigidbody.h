#pragma once
// Moves its object under physics: gravity, forces, contacts. It uses the Collider on the
// same object as its shape (without one it only falls and touches nothing). Everything
// can change at run time: mass and velocity at once, forces and moves in the next step.
#include <array>
#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/BodyEntry.h"

class btDefaultMotionState;
class btMatrix3x3;
class btRigidBody;
class Collider;

enum class ForceMode {
  Force,           // mass x distance / s^2, over the next step
  Impulse,         // mass x distance / s, all in the next step
  VelocityChange,  // distance / s, whatever the mass
  Acceleration,    // distance / s^2, whatever the mass
};

enum RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  // Radians per second about each world axis.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 angularVelocity);

  // A kinematic body ignores forces and gravity and follows its Transform (or
  // MovePosition), pushing dynamic bodies out of its way.
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  // Velocity lost per second, as a fraction: v' = v / (1 + drag x dt) per step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);

  // Acts during the next physics step.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // The body goes there in the next step; a kinematic body sweeps there, pushing others.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  // The collider the body uses as its shape, if any.
  Collider* collider() const { return collider_; }

 protected:
  void OnObjectStateChanged() override { entry_.CopyObjectState(*gameObject()); }

 private:
  friend class PhysicsWorld;
  friend class Collider;
  // Mass, inertia from the current shape, and the kinematic flags onto the Bullet body.
  void ApplyMass();
  void ApplyDamping();
  // Takes the collider's shape (or none); true when the shape changed.
  bool UseShapeOf(Collider* collider);
  // The rotation of Bullet's basis for this body. A body that does not turn keeps the same
  // basis step after step, and its rotation is then the one worked out last time.
  Quaternion RotationOf(const btMatrix3x3& basis);

  std::unique_ptr<btDefaultMotionState> motionState_;
  std::unique_ptr<btRigidBody> body_;
  Collider* collider_ = nullptr;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  std::optional<Vector3> pendingPosition_;
  std::optional<Quaternion> pendingRotation_;
  bool massDirty_ = true;
  bool linked_ = false;
  BodyEntry entry_;
  // The basis (its bits, as Bullet stores it) RotationOf last turned into basisRotation_.
  std::array<float, 12> lastBasis_{};
  bool lastBasisKnown_ = false;
  Quaternion basisRotation_;
};
