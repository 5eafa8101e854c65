/*
 * Connects objects and components to the World, which creates them, lists them and carries out
 * their destruction. Searches walk the World's object list in order, skipping null entries and
 * inactive objects. Changes of the active flag or the parent go through RefreshActivation, while a
 * layer change is told straight to the object's components.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

GameObject* GameObject::Create(const std::string& name) { return World::Get().CreateObject(name); }

GameObject* GameObject::Find(const std::string& path) {
  std::size_t slash = path.find('/');
  // For "A/B/C" the root name is "A" and "B/C" is looked up below it. Without a slash, substr
  // takes the whole path.
  std::string rootName = path.substr(0, slash);
  for (GameObject* go : World::Get().Objects()) {
    if (!go || go->transform_->parent() || go->name_ != rootName || !go->activeInHierarchy_) continue;
    if (slash == std::string::npos) return go;
    Transform* t = go->transform_->Find(path.substr(slash + 1));
    // If this root lacks the child, or the child is inactive, the search goes on to the next root
    // of the same name.
    if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (GameObject* go : World::Get().Objects()) {
    if (go && go->activeInHierarchy_ && go->tag_ == tag) return go;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : World::Get().Objects()) {
    if (go && go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go);
  }
  return out;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  World::Get().RefreshActivation(this);
}

// The root's flag decides for the whole tree: a child of a persistent root is persistent, and a
// flag on the child itself is not consulted.
bool GameObject::IsPersistent() const {
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->persistent_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The back-pointers are set before registration, because waking the behaviour can run code that
  // uses them.
  raw->gameObject_ = this;
  // The object's first component is its Transform, which is its own.
  raw->transform_ = transform_ ? transform_ : static_cast<Transform*>(raw);
  components_.push_back(std::move(component));
  // Kept last: the component may remove itself while waking, so raw must not be used after this
  // call.
  if (Behaviour* b = raw->AsBehaviour()) World::Get().RegisterBehaviour(b);
}

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  // This walks the live list, so a component must not add or remove components of this object from
  // the callback.
  for (const auto& c : components_) c->OnObjectStateChanged();
}

void GameObject::OnParentChanged() { World::Get().RefreshActivation(this); }

bool GameObject::SendMessage(const std::string& operation, const std::string& text) {
  bool handled = false;
  // Handles are gathered first because a handler may destroy other behaviours; their handles then
  // read empty and are skipped. Delivery continues after one has handled the message.
  std::vector<Ref<Behaviour>> targets;
  for (Behaviour* b : GetComponents<Behaviour>()) targets.emplace_back(b);
  for (const Ref<Behaviour>& b : targets) {
    if (b && b->OnMessage(operation, text)) handled = true;
  }
  return handled;
}

// These need the owner that Attach sets, so they cannot be used in a component's constructor.
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

void Destroy(Object* target, float seconds) { World::Get().Destroy(target, seconds); }
void DestroyImmediate(Object* target) { World::Get().DestroyImmediate(target); }
void DontDestroyOnLoad(GameObject* object) { World::Get().MakePersistent(object); }
