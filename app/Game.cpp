#include "app/Game.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/device/DataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "scenes/Scenes.h"

namespace {
volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) { g_interrupted = 1; }
}  // namespace

int RunGame(const Options& options) {
  Log::SetMinimumLevel(options.logLevel);
  if (!options.dataDir.empty()) DataFolder::SetOverride(options.dataDir);
  Random::SetFixedSeed(options.seed);
  RegisterScenes();
  if (!SceneManager::Exists(options.scene)) {
    std::fprintf(stderr, "spintops: unknown scene: %s\n", options.scene.c_str());
    return 2;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  Engine& engine = Engine::Get();
  SceneManager::LoadSceneNow(options.scene);

  using Clock = std::chrono::steady_clock;
  const auto frameTarget = std::chrono::microseconds(1000000 / 60);
  auto last = Clock::now();
  long frame = 0;
  while (!engine.QuitRequested() && !g_interrupted && (!options.frames || frame < *options.frames)) {
    float seconds = 1.0f / 60.0f;
    if (!options.headless) {
      auto now = Clock::now();
      seconds = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    engine.Frame(seconds);
    ++frame;
    if (!options.headless) std::this_thread::sleep_until(last + frameTarget);
  }
  int code = engine.ExitCode();
  engine.Reset();
  return code;
}
