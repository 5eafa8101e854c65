#pragma once
// A piece of behaviour or data attached to a GameObject.
#include <string>
#include <vector>

#include "platform/engine/Object.h"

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

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;
};
