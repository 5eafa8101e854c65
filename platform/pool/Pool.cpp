#include "platform/pool/Pool.h"

#include <map>
#include <typeindex>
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
}  // namespace

struct Pool::State {
  std::string name;
  std::vector<Entry> entries;

  void Forget() {
    std::erase_if(entries, [](const Entry& e) { return !e.object; });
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
  state_->Forget();
  const TemplateKey key = KeyOf(build);
  for (Entry& e : state_->entries) {
    if (!e.despawned || !(e.key == key)) continue;
    e.despawned = false;
    GameObject* object = e.object.get();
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
  state_->entries.push_back(Entry{object, key, false});
  return object;
}

void Pool::Despawn(GameObject* instance) {
  if (!instance) return;
  state_->Forget();
  for (Entry& e : state_->entries) {
    if (e.object != instance) continue;
    if (e.despawned) return;
    e.despawned = true;
    instance->SetActive(false);
    return;
  }
  Log::Warning("Pool \"" + state_->name + "\": '" + instance->name() + "' was not spawned by this pool");
}
