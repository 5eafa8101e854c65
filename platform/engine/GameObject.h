#pragma once
// A named object in the scene: a Transform, components, a tag, a layer, an active flag.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

class GameObject : public Object {
 public:
  // Creates a root object in the running world.
  static GameObject* Create(const std::string& name = "GameObject");
  // A root by name, or a path "Root/Child/Grandchild"; active objects only.
  static GameObject* Find(const std::string& path);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool IsPersistent() const;

  Transform* transform() const { return transform_; }

  // The handle reads empty when the new component removed itself (or its object) while
  // it woke up, as a second copy of a singleton does.
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    Ref<T> added(owned.get());
    if constexpr (std::is_base_of_v<Behaviour, T>) owned->phases_ = Behaviour::PhasesOf<T>();
    Attach(std::move(owned));
    return added;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = As<T>(*c)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents<T>(out);
    return out;
  }
  // Adds this object's components of type T to `out`, a list of T* or of handles to T, so a
  // caller that asks every frame can keep one list.
  template <class T, class List>
  void AppendComponents(List& out) const {
    for (const auto& c : components_) {
      if (auto* t = As<T>(*c)) out.emplace_back(t);
    }
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent()) {
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Delivers a message to every behaviour of this object; true when one handled it.
  bool SendMessage(const std::string& operation, const std::string& text);

 private:
  friend class World;
  friend class Transform;
  GameObject() = default;
  template <class T>
  static T* As(Component& c) {
    if constexpr (std::is_same_v<T, Behaviour>) {
      return c.AsBehaviour();
    } else {
      return dynamic_cast<T*>(&c);
    }
  }
  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    AppendComponents<T>(out);
    for (Transform* child : transform_->children()) child->gameObject()->CollectInChildren(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyed_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::size_t worldIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

// Destroys at the end of the frame, or after `seconds` of game time.
void Destroy(Object* target, float seconds = 0.0f);
void DestroyImmediate(Object* target);
// Keeps the object's root alive across scene loads.
void DontDestroyOnLoad(GameObject* object);
