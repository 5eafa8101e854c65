#pragma once
// World-wide physics settings and queries.
#include <limits>

#include "platform/engine/Math.h"

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
};

namespace Physics {
inline constexpr int kLayerCount = 32;
inline constexpr unsigned kAllLayers = ~0u;

Vector3 gravity();
void SetGravity(Vector3 gravity);

// Objects on layers a and b pass through each other without contacts or trigger events.
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(int a, int b);
// Every layer collides with every other again, gravity back to -9.81 (tests, new sessions).
void ResetSettings();

// The nearest collider (triggers included) hit by the ray, on a layer in layerMask.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(), unsigned layerMask = kAllLayers);
}  // namespace Physics
