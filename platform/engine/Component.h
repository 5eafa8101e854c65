#pragma once
// A piece of behaviour or data attached to a GameObject.
#include <string>
#include <vector>

#include "platform/engine/Object.h"

class Behaviour;
class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  // The object's Transform, kept at hand: behaviours reach it many times a frame.
  Transform* transform() const { return transform_; }
  const std::string& name() const;
  bool CompareTag(const std::string& tag) const;
  template <class T>
  T* GetComponent() const;
  // This component as a Behaviour, or null: the engine asks often (every contact, every
  // switch on or off), and a cast across libraries compares type names.
  virtual Behaviour* AsBehaviour() { return nullptr; }
  // The object was switched on or off in the hierarchy, or moved to another layer: for the
  // engine's parts that keep a copy of either (behaviours have OnEnable and OnDisable).
  virtual void OnObjectStateChanged() {}

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;
};
