#include "platform/pool/Pool.h"

#include <algorithm>
#include <map>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {
// Which template built a copy. A std::function cannot be compared, but the callable it
// holds can be told apart: every lambda has its own type, and plain functions by address.
struct TemplateKey {
  std::type_index type;
  GameObject* (*function)();
  bool operator==(const TemplateKey&) const = default;
};

TemplateKey KeyOf(const Pool::Template& build) {
  auto* const* plain = build.target<GameObject* (*)()>();
  return {build.target_type(), plain ? *plain : nullptr};
}

struct Entry {
  Ref<GameObject> object;
  TemplateKey key;
  bool despawned = false;
};

struct Idle {
  TemplateKey key;
  std::vector<Ref<GameObject>> objects;  // despawned copies, the latest last
};
}  // namespace

// Spawning and despawning cost the same however many copies a pool holds: copies are found
// by object, and the despawned ones wait in a list per template.
struct Pool::State {
  std::string name;
  // By object address; an entry whose handle reads empty is a copy destroyed meanwhile
  // (its address may since belong to a new object).
  std::unordered_map<const GameObject*, Entry> entries;
  std::vector<Idle> idle;  // one per template, and a pool sees only a few
  std::size_t sweepAt = 64;

  std::vector<Ref<GameObject>>& IdleOf(const TemplateKey& key) {
    for (Idle& i : idle) {
      if (i.key == key) return i.objects;
    }
    return idle.emplace_back(Idle{key, {}}).objects;
  }
  Entry* Find(const GameObject* object) {
    auto it = entries.find(object);
    return it != entries.end() && it->second.object.get() == object ? &it->second : nullptr;
  }
  // Copies destroyed by a scene load (or by anyone) leave the books once they pile up.
  void Sweep() {
    if (entries.size() < sweepAt) return;
    std::erase_if(entries, [](const auto& e) { return !e.second.object; });
    for (Idle& i : idle) std::erase_if(i.objects, [](const Ref<GameObject>& o) { return !o; });
    sweepAt = std::max<std::size_t>(64, 2 * entries.size());
  }
};

Pool::Pool(const std::string& name) {
  static std::map<std::string, State> pools;
  auto [it, added] = pools.try_emplace(name);
  if (added) it->second.name = name;
  state_ = &it->second;
}

const std::string& Pool::name() const { return state_->name; }

GameObject* Pool::Spawn(const Template& build, Vector3 position, Quaternion rotation) {
  const TemplateKey key = KeyOf(build);
  std::vector<Ref<GameObject>>& waiting = state_->IdleOf(key);
  while (!waiting.empty()) {
    GameObject* object = waiting.back().get();
    waiting.pop_back();
    Entry* e = object ? state_->Find(object) : nullptr;
    if (!e || !e->despawned) continue;  // destroyed while it waited
    e->despawned = false;
    // Placed before it wakes up, so OnEnable already sees where it is.
    object->transform()->SetPosition(position);
    object->transform()->SetRotation(rotation);
    object->SetActive(true);
    return object;
  }

  GameObject* object = nullptr;
  {
    // Awake and OnEnable wait until the copy is built and placed.
    World::AwakeBatch batch;
    object = build ? build() : nullptr;
    if (object) {
      object->transform()->SetPosition(position);
      object->transform()->SetRotation(rotation);
    }
  }
  if (!object) {
    Log::Error("Pool \"" + state_->name + "\": the template built no object");
    return nullptr;
  }
  state_->Sweep();
  state_->entries.insert_or_assign(object, Entry{object, key, false});
  return object;
}

void Pool::Despawn(GameObject* instance) {
  if (!instance) return;
  Entry* e = state_->Find(instance);
  if (!e) {
    Log::Warning("Pool \"" + state_->name + "\": '" + instance->name() + "' was not spawned by this pool");
    return;
  }
  if (e->despawned) return;
  e->despawned = true;
  state_->IdleOf(e->key).emplace_back(instance);
  instance->SetActive(false);
}
