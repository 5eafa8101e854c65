#pragma once
// Owns every GameObject and walks the behaviours through their lifecycle. Objects
// created during a frame join the walk in the next one; destroyed ones are removed at
// the end of the frame, never while a walk is running.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

class World {
 public:
  static World& Get();

  GameObject* CreateObject(const std::string& name);
  const std::vector<GameObject*>& Objects() const { return objects_; }

  // Awake (and OnEnable) of behaviours added while a batch is open wait until the
  // outermost batch closes, so scene builders can set fields first.
  class AwakeBatch {
   public:
    AwakeBatch();
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;
  };

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* go : objects_) {
      if (!go || go->destroyed_ || (!includeInactive && !go->activeInHierarchy())) continue;
      if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* go : objects_) {
      if (!go || go->destroyed_ || (!includeInactive && !go->activeInHierarchy())) continue;
      for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }

  void Destroy(Object* target, float seconds);
  void DestroyImmediate(Object* target);
  void MakePersistent(GameObject* object);
  // Destroys every object whose root is not persistent (a scene load).
  void DestroySceneObjects();
  // Destroys everything, persistent objects too (tests, shutdown).
  void Clear();

  // Frame phases, called by Engine.
  void StartPending();
  void FixedUpdateAll();
  void UpdateAll();
  void LateUpdateAll();
  void FlushDestroys();

  // Called by GameObject and Behaviour.
  void RegisterBehaviour(Behaviour* behaviour);
  void RefreshActivation(GameObject* object);
  void SetBehaviourEnabled(Behaviour* behaviour, bool value);

 private:
  void Awaken(Behaviour* b);
  void Enable(Behaviour* b);
  void Disable(Behaviour* b);
  void DestroyObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void Unregister(Behaviour* b);
  template <class Fn>
  void Walk(int phase, Fn&& fn);

  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> objects_;
  // Per phase (fixed update, update, late update), the behaviours that have it, in the
  // order they joined.
  std::vector<Behaviour*> walks_[3];
  std::vector<Ref<Behaviour>> pendingStart_;
  // Some behaviour waiting for its Start may be ready: one registered, or one enabled that
  // has not started. Behaviours of hidden objects wait without being looked at each frame.
  bool startDue_ = false;
  std::vector<Ref<Behaviour>> pendingAwake_;
  std::vector<Ref<Object>> pendingDestroy_;
  int batchDepth_ = 0;
  // Compaction waits while a walk runs: a scene built at once from Update must not shift
  // the list under the walk.
  int walkDepth_ = 0;
  bool needsCompaction_ = false;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Get().FindObjectOfType<T>(includeInactive);
}
