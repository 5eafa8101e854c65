#pragma once
// What a behaviour learns when its object starts touching another one. The pointers are
// valid during the callback only; keep a Ref to hold on to the other object.
#include <vector>

#include "platform/engine/Math.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  // Points away from the other object, towards the receiving one.
  Vector3 normal;
  // Negative while the surfaces overlap.
  float separation = 0;
};

class Collision {
 public:
  // The other object and its parts (rigidbody is null for a static collider).
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  std::vector<ContactPoint> contacts;
  // The other object's velocity minus the receiving one's, at the end of the step.
  Vector3 relativeVelocity;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};
