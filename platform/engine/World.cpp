/*
 * Owns the game objects and drives their behaviours from Awake through OnEnable, Start and the
 * three update walks to OnDisable and OnDestroy. User callbacks may create, destroy or switch
 * objects at any point, so lists are copied as Refs or swapped out before callbacks run, and each
 * Ref is tested again before use. Destroyed entries leave null slots in the object and walk lists,
 * which keeps indices steady until FlushDestroys closes the gaps outside a walk. Flags such as
 * awoken_, running_ and destroyed_ are set before their callbacks, so a nested call does not
 * repeat the work.
 */
#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"

World& World::Get() {
  static World world;
  return world;
}

GameObject* World::CreateObject(const std::string& name) {
  std::unique_ptr<GameObject> go(new GameObject());
  GameObject* raw = go.get();
  raw->name_ = name;
  // The index is the object's slot in both owned_ and objects_, so the two lists must grow and
  // shrink together.
  raw->worldIndex_ = owned_.size();
  owned_.push_back(std::move(go));
  objects_.push_back(raw);
  raw->transform_ = raw->AddComponent<Transform>();
  return raw;
}

World::AwakeBatch::AwakeBatch() { ++World::Get().batchDepth_; }

World::AwakeBatch::~AwakeBatch() {
  World& w = World::Get();
  // The depth has dropped to zero before the waiting behaviours wake, so anything their Awake adds
  // wakes at once. Those on inactive objects leave the list here, and RefreshActivation wakes them
  // when their object becomes active.
  if (--w.batchDepth_ > 0) return;
  std::vector<Ref<Behaviour>> batch;
  batch.swap(w.pendingAwake_);
  for (const Ref<Behaviour>& b : batch) {
    if (b && b->gameObject()->activeInHierarchy()) w.Awaken(b.get());
  }
}

void World::RegisterBehaviour(Behaviour* b) {
  b->registeredFrame_ = Time::frameCount();
  for (int phase = 0; phase < 3; ++phase) {
    // One bit per phase: 1 for fixed update, 2 for update, 4 for late update. A behaviour joins
    // only the walks whose bit it has set.
    if (!(b->phases_ & (1u << phase))) continue;
    b->phaseIndex_[phase] = walks_[phase].size();
    walks_[phase].push_back(b);
  }
  pendingStart_.emplace_back(b);
  startDue_ = true;
  if (batchDepth_ > 0) {
    pendingAwake_.emplace_back(b);
  } else if (b->gameObject()->activeInHierarchy()) {
    Awaken(b);
  }
}

void World::Awaken(Behaviour* b) {
  if (b->awoken_) return;
  b->awoken_ = true;
  // Awake may destroy its own behaviour, as a second copy of a singleton does, so nothing of b may
  // be read before this Ref is tested.
  Ref<Behaviour> alive(b);
  b->Awake();
  if (alive && b->enabled_ && b->gameObject()->activeInHierarchy() && !b->gameObject()->destroyed_) Enable(b);
}

void World::Enable(Behaviour* b) {
  if (b->running_) return;
  b->running_ = true;
  // StartPending keeps behaviours that are not running without asking for another look, so
  // enabling one has to raise the flag again.
  if (!b->started_) startDue_ = true;
  b->OnEnable();
}

void World::Disable(Behaviour* b) {
  if (!b->running_) return;
  b->running_ = false;
  b->OnDisable();
}

// Before Awake only the wish is stored, and Awaken reads it later. Likewise, enabling a behaviour
// on an inactive object takes effect when the object becomes active.
void World::SetBehaviourEnabled(Behaviour* b, bool value) {
  b->enabled_ = value;
  if (!b->awoken_) return;
  if (value && b->gameObject()->activeInHierarchy()) {
    Enable(b);
  } else if (!value) {
    Disable(b);
  }
}

void World::RefreshActivation(GameObject* go) {
  if (go->destroyed_) return;
  Transform* parent = go->transform_->parent();
  // Reads the parent's stored flag, so parents must be refreshed before their children, as the
  // recursion below does.
  bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  if (now != go->activeInHierarchy_) {
    go->activeInHierarchy_ = now;
    // The engine's own copies of the flag are brought up to date before any behaviour runs.
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& c : go->components_) {
      c->OnObjectStateChanged();
      if (Behaviour* b = c->AsBehaviour()) behaviours.emplace_back(b);
    }
    for (const Ref<Behaviour>& ref : behaviours) {
      Behaviour* b = ref.get();
      // A callback may have switched the object back. The nested refresh has then dealt with these
      // behaviours, and going on would apply an outdated state.
      if (!b || go->activeInHierarchy_ != now) continue;
      if (now) {
        if (!b->awoken_) {
          if (batchDepth_ > 0) {
            pendingAwake_.push_back(ref);
          } else {
            Awaken(b);
          }
        } else if (b->enabled_) {
          Enable(b);
        }
      } else {
        Disable(b);
        // Routines stop with their object, as players would expect from a hidden panel.
        if (b->scheduled_) Scheduler::Get().StopAll(b);
      }
    }
  }
  std::vector<Ref<GameObject>> children;
  for (Transform* c : go->transform_->children()) children.emplace_back(c->gameObject());
  for (const Ref<GameObject>& c : children) {
    if (c) RefreshActivation(c.get());
  }
}

void World::StartPending() {
  if (!startDue_) return;
  startDue_ = false;
  std::vector<Ref<Behaviour>> pending;
  // Start may register more behaviours, so the list is emptied first and new entries gather in
  // pendingStart_.
  pending.swap(pendingStart_);
  std::vector<Ref<Behaviour>> keep;
  for (const Ref<Behaviour>& ref : pending) {
    Behaviour* b = ref.get();
    if (!b || b->started_) continue;
    // A behaviour registered in frame 10 gets its Start in frame 11 at the earliest. One that is
    // not running is kept without raising the flag, until Enable does so.
    if (b->registeredFrame_ >= Time::frameCount() || !b->running_) {
      // Registered this frame and running: due in the next one.
      if (b->running_) startDue_ = true;
      keep.push_back(ref);
      continue;
    }
    b->started_ = true;
    b->Start();
  }
  // The kept ones go in front of those registered during this pass, which preserves the order of
  // joining.
  pendingStart_.insert(pendingStart_.begin(), keep.begin(), keep.end());
}

template <class Fn>
void World::Walk(int phase, Fn&& fn) {
  // Behaviours that join during the walk wait for the next one; the list may grow meanwhile.
  const std::vector<Behaviour*>& walk = walks_[phase];
  const std::size_t n = walk.size();
  ++walkDepth_;
  // Behaviours lie scattered over the heap: the ones a few places ahead, and then their
  // transforms, are asked for early.
  constexpr std::size_t kAhead = 4;
  for (std::size_t i = 0; i < n; ++i) {
    // The behaviour eight places ahead is fetched first, so that reading its transform pointer
    // four places later is likely to be quick.
    if (i + 2 * kAhead < n && walk[i + 2 * kAhead]) __builtin_prefetch(&walk[i + 2 * kAhead]->started_);
    if (i + kAhead < n && walk[i + kAhead]) __builtin_prefetch(walk[i + kAhead]->transform());
    Behaviour* b = walk[i];
    // The slot is null if the behaviour was destroyed earlier in this walk or since the last
    // compaction.
    if (b && b->started_ && b->running_) fn(b);
  }
  --walkDepth_;
}

void World::FixedUpdateAll() {
  Walk(0, [](Behaviour* b) { b->FixedUpdate(); });
}
void World::UpdateAll() {
  Walk(1, [](Behaviour* b) { b->Update(); });
}
void World::LateUpdateAll() {
  Walk(2, [](Behaviour* b) { b->LateUpdate(); });
}

void World::Destroy(Object* target, float seconds) {
  if (!target) return;
  if (seconds > 0) {
    // The delayed call holds a Ref, so it does nothing if the target has gone by then. When it
    // fires, it only queues the target for the next FlushDestroys.
    Ref<Object> ref(target);
    Scheduler::Get().Invoke(
        nullptr,
        [ref] {
          if (ref) World::Get().Destroy(ref.get(), 0);
        },
        "", seconds, -1);
    return;
  }
  pendingDestroy_.emplace_back(target);
}

void World::DestroyImmediate(Object* target) {
  if (!target) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    DestroyObjectNow(go);
  } else if (auto* t = dynamic_cast<Transform*>(target)) {
    DestroyObjectNow(t->gameObject());
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    DestroyComponentNow(c);
  }
}

void World::Unregister(Behaviour* b) {
  for (int phase = 0; phase < 3; ++phase) {
    std::vector<Behaviour*>& walk = walks_[phase];
    const std::size_t i = b->phaseIndex_[phase];
    // phaseIndex_ means something only for phases the behaviour joined, so the slot is cleared
    // only if it really holds this behaviour. Clearing instead of erasing keeps a running walk's
    // indices valid.
    if (i < walk.size() && walk[i] == b) walk[i] = nullptr;
  }
  needsCompaction_ = true;
  if (b->scheduled_) {
    Scheduler::Get().StopAll(b);
    Scheduler::Get().CancelInvoke(b, nullptr);
  }
}

void World::DestroyObjectNow(GameObject* go) {
  if (go->destroyed_) return;
  std::vector<GameObject*> subtree{go};
  // The list grows while it is read, which puts every parent ahead of its children.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* c : subtree[i]->transform_->children()) subtree.push_back(c->gameObject());
  }
  std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
  // The whole subtree is marked before any callback, so a nested destroy of a part of it returns
  // at once and the Find functions skip it.
  for (GameObject* o : subtree) o->destroyed_ = true;
  for (const Ref<GameObject>& ref : refs) {
    if (!ref) continue;
    std::vector<Ref<Behaviour>> behaviours;
    for (Behaviour* b : ref->GetComponents<Behaviour>()) behaviours.emplace_back(b);
    for (const Ref<Behaviour>& b : behaviours) {
      if (!b) continue;
      Disable(b.get());
      // OnDisable may have destroyed the behaviour, hence the second test. One that never woke
      // gets no OnDestroy.
      if (b && b->awoken_) b->OnDestroy();
    }
  }
  // Only the link to the parent outside the subtree needs cutting, as the links inside go with
  // their objects.
  if (Transform* parent = go->transform_->parent_) std::erase(parent->children_, go->transform_);
  go->transform_->parent_ = nullptr;
  // Backwards through the list, so children are freed before their parents.
  for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
    GameObject* o = it->get();
    if (!o) continue;
    for (auto& c : o->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) Unregister(b);
      c->Sever();
    }
    o->Sever();
    // Components go last to first, so the Transform they may read outlives them.
    while (!o->components_.empty()) o->components_.pop_back();
    std::size_t index = o->worldIndex_;
    objects_[index] = nullptr;
    owned_[index].reset();
    needsCompaction_ = true;
  }
}

void World::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject();
  Ref<Component> ref(c);
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    Disable(b);
    // Either callback may destroy this component, so the Ref is tested after each one.
    if (ref && b->awoken_) b->OnDestroy();
    if (!ref) return;
    Unregister(b);
  }
  c->Sever();
  std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void World::MakePersistent(GameObject* object) {
  if (!object) return;
  // The mark goes on the root because DestroySceneObjects looks at roots only, so keeping a child
  // keeps its whole tree.
  object->transform_->root()->gameObject()->persistent_ = true;
}

void World::FlushDestroys() {
  // An OnDestroy may queue further objects, so batches are taken until none is left.
  while (!pendingDestroy_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(pendingDestroy_);
    for (const Ref<Object>& r : batch) {
      if (r) DestroyImmediate(r.get());
    }
  }
  // During a walk the gaps stay, and needsCompaction_ remains set for a later flush.
  if (!needsCompaction_ || walkDepth_ > 0) return;
  needsCompaction_ = false;
  std::size_t j = 0;
  for (std::size_t i = 0; i < owned_.size(); ++i) {
    if (!owned_[i]) continue;
    // Slots A, null, C become A, C, and C's worldIndex_ goes from 2 to 1. The order is kept.
    owned_[j] = std::move(owned_[i]);
    objects_[j] = owned_[j].get();
    objects_[j]->worldIndex_ = j;
    ++j;
  }
  owned_.resize(j);
  objects_.resize(j);
  for (int phase = 0; phase < 3; ++phase) {
    std::vector<Behaviour*>& walk = walks_[phase];
    std::erase(walk, nullptr);
    for (std::size_t i = 0; i < walk.size(); ++i) walk[i]->phaseIndex_[phase] = i;
  }
}

void World::DestroySceneObjects() {
  // Roots are collected first because the callbacks of a destroy can add to objects_ while it
  // would be walked.
  std::vector<Ref<GameObject>> roots;
  for (GameObject* go : objects_) {
    if (go && !go->destroyed_ && !go->transform_->parent() && !go->persistent_) roots.emplace_back(go);
  }
  for (const Ref<GameObject>& r : roots) {
    if (r) DestroyObjectNow(r.get());
  }
  FlushDestroys();
}

void World::Clear() {
  std::vector<Ref<GameObject>> roots;
  for (GameObject* go : objects_) {
    if (go && !go->transform_->parent()) roots.emplace_back(go);
  }
  for (const Ref<GameObject>& r : roots) {
    if (r) DestroyObjectNow(r.get());
  }
  // What is still queued is dropped, not run, so no waiting Awake or Start carries over past this
  // point.
  pendingDestroy_.clear();
  pendingAwake_.clear();
  pendingStart_.clear();
  FlushDestroys();
}
