/*
 * Gives a test a reset engine and a temporary data folder of its own, cleans up both afterwards,
 * and drives the engine frame by frame from the test's own thread.
 */
#include "tests/support/TestWorld.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/device/DataFolder.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"

void TestWorld::SetUp() {
  Engine::Get().Reset();
  // mkdtemp writes the folder's name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/spintops-test-XXXXXX";
  const char* made = ::mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  dataDir = made;
  DataFolder::SetOverride(dataDir);
  Preferences::Reload();
}

void TestWorld::TearDown() {
  Engine::Get().Reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

void TestWorld::RunFrames(int n, float seconds) {
  for (int i = 0; i < n; ++i) Engine::Get().Frame(seconds);
}

void TestWorld::RunSeconds(float seconds) {
  // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8, plus 0.5 gives 20 frames.
  int frames = static_cast<int>(seconds * 60.0f + 0.5f);
  RunFrames(frames);
}

bool TestWorld::RunFramesUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}
