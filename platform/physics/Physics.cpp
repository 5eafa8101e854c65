/*
 * Keeps gravity and the layer table outside the physics world, so both can be set before a world
 * exists and outlast its rebuilds. Setters store first, then tell an existing world; a new one
 * reads gravity from here.
 */
#include "platform/physics/Physics.h"

#include <array>

#include "platform/engine/ProcessReset.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
const Vector3 kDefaultGravity{0, -9.81f, 0};
Vector3 gravityValue = kDefaultGravity;
// Bit b of ignored[a]: layers a and b pass through each other.
std::array<unsigned, Physics::kLayerCount> ignored{};

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::kLayerCount; }
}  // namespace

namespace Physics {

Vector3 gravity() { return gravityValue; }

void SetGravity(Vector3 g) {
  gravityValue = g;
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->SetGravity(g);
}

void IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  // Stored both ways so a lookup reads one row: ignoring 3 and 5 sets bit 5 in ignored[3] and bit
  // 3 in ignored[5].
  auto set = [ignore](int from, int to) {
    if (ignore) {
      ignored[from] |= 1u << to;
    } else {
      ignored[from] &= ~(1u << to);
    }
  };
  set(a, b);
  set(b, a);
  // Bullet filters a pair only when its overlap begins, so objects are marked for reinsertion at
  // the next sync.
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RefilterAll();
}

bool GetIgnoreLayerCollision(int a, int b) { return ValidLayer(a) && ValidLayer(b) && (ignored[a] & (1u << b)) != 0; }

void ResetSettings() {
  ignored.fill(0);
  SetGravity(kDefaultGravity);
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RefilterAll();
}

// A miss leaves hit unchanged.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, unsigned layerMask) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, hit);
}

}  // namespace Physics

namespace {
const ProcessReset resetPhysics([] { Physics::ResetSettings(); });
}  // namespace
