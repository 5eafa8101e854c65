#pragma once
// What the physics world remembers about one Bullet object it simulates for a component.
#include <cstddef>
#include <cstdint>

#include "platform/engine/Math.h"

class GameObject;

struct BodyEntry {
  // The object's activeInHierarchy and layer, copied whenever they change, so the steps
  // never visit the object itself.
  bool objectActive = false;
  int objectLayer = 0;
  void CopyObjectState(const GameObject& object);

  bool inWorld = false;
  // Layer or trigger changed: the object goes out and back in so pairs are filtered again.
  bool needsReinsert = false;
  int layer = 0;
  // The Transform pose last exchanged with Bullet; a different pose means the game moved it.
  Vector3 syncedPosition;
  Quaternion syncedRotation;
  // The transform's PoseStamp at that exchange (static colliders).
  std::uint64_t syncedStamp = 0;
  // Velocity as the step began: what a new contact reports as the speed of impact.
  Vector3 stepStartVelocity;
  std::size_t listIndex = 0;
};
