#pragma once
// A named pool of reusable objects: Pool("Bullets").Spawn(template, position, rotation)
// hands out a despawned copy of that template when there is one and builds a new one
// otherwise; Despawn hides the object and returns it. Every handle with the same name
// reaches the same pool. Reused objects get OnDisable when despawned and OnEnable when
// spawned again, so behaviours reset themselves there. Copies destroyed by a scene load
// (or by anyone) are forgotten.
#include <functional>
#include <string>

#include "platform/engine/Math.h"

class GameObject;

class Pool {
 public:
  // A template (prefab) is a function that builds one root object.
  using Template = std::function<GameObject*()>;

  explicit Pool(const std::string& name);

  // Null (and an error in the log) when the template builds nothing.
  GameObject* Spawn(const Template& build, Vector3 position, Quaternion rotation);
  // Objects this pool did not hand out are left alone, with a warning.
  void Despawn(GameObject* instance);

  const std::string& name() const;

 private:
  struct State;
  State* state_;
};
