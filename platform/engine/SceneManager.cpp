/*
 * Maps scene names to builder functions and swaps scenes on request. LoadScene and LoadSceneAsync
 * only record what is wanted; ProcessPendingLoad carries it out later, at most one load per call,
 * with a ready async load going first. LoadSceneNow does the swap at once: it destroys the old
 * scene's objects, sets the active name and runs the builder.
 */
#include "platform/engine/SceneManager.h"

#include <map>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {
std::map<std::string, SceneManager::Builder>& Registry() {
  static std::map<std::string, SceneManager::Builder> registry;
  return registry;
}
std::string g_active;
std::optional<std::string> g_pending;
std::shared_ptr<AsyncOperation> g_async;

void LogUnknown(const std::string& name) {
  Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the game");
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

void SceneManager::Unregister(const std::string& name) { Registry().erase(name); }

bool SceneManager::Exists(const std::string& name) { return Registry().count(name) > 0; }

bool SceneManager::LoadScene(const std::string& name) {
  if (!Exists(name)) {
    LogUnknown(name);
    return false;
  }
  // A later request before the next ProcessPendingLoad replaces this one; an unknown name leaves
  // it as it was.
  g_pending = name;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!Exists(name)) {
    LogUnknown(name);
    return nullptr;
  }
  // The operation is shared with the caller, who reads its progress and may hold back activation.
  // A new request takes the place of one still waiting.
  g_async = std::make_shared<AsyncOperation>();
  g_async->scene_ = name;
  g_async->requestedFrame_ = Time::frameCount();
  return g_async;
}

const std::string& SceneManager::ActiveSceneName() { return g_active; }
bool SceneManager::HasPendingLoad() { return g_pending.has_value(); }

void SceneManager::ProcessPendingLoad() {
  // Strictly later, so an operation requested in frame 10 cannot load before frame 11.
  if (g_async && Time::frameCount() > g_async->requestedFrame_) {
    if (!g_async->allowSceneActivation) {
      // While activation is held back, progress stays at 0.9 and control falls through, so a plain
      // LoadScene can still go ahead.
      g_async->progress_ = 0.9f;
    } else {
      // Taken out of the global before the builder runs, so a LoadSceneAsync made by the builder
      // is kept for a later call.
      std::shared_ptr<AsyncOperation> op = std::move(g_async);
      g_async.reset();
      LoadSceneNow(op->scene_);
      op->progress_ = 1.0f;
      op->done_ = true;
      return;
    }
  }
  if (!g_pending) return;
  // Copied and cleared first for the same reason: a builder may call LoadScene itself.
  std::string name = *g_pending;
  g_pending.reset();
  LoadSceneNow(name);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  // Looked up again because the scene may have been unregistered since the request; the current
  // scene then stays untouched.
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    LogUnknown(name);
    return false;
  }
  World::Get().DestroySceneObjects();
  // Set before the builder runs, so code in it already sees the new name.
  g_active = name;
  {
    World::AwakeBatch batch;
    it->second();
  }
  return true;
}

void SceneManager::Reset() {
  g_active.clear();
  g_pending.reset();
  g_async.reset();
}

namespace {
const ProcessReset resetScenes([] { SceneManager::Reset(); });
}  // namespace
