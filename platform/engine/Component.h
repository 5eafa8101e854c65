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
  Transform* transform() const;
  const std::string& name() const;
  bool CompareTag(const std::string& tag) const;
  template <class T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};
