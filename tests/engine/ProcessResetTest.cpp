/*
 * Checks that an engine reset clears the world, then runs the registered resets, and puts scene
 * and clock state back to their starting values; the two static registrations share one journal
 * whose order is the evidence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/support/TestWorld.h"

namespace {

// State of this file, registered the way the game's singletons register theirs.
std::vector<std::string> g_journal;
int g_counter = 0;
// Statics of one source file are built from top to bottom, so this one registers before
// resetSeenObjects; the expected journal order rests on that.
const ProcessReset resetCounter([] {
  g_journal.push_back("counter");
  g_counter = 0;
});
const ProcessReset resetSeenObjects([] {
  // Runs after the world is cleared: no object is left to see.
  g_journal.push_back(GameObject::Find("Left") ? "object alive" : "no objects");
});

class ProcessResetTest : public TestWorld {};

TEST_F(ProcessResetTest, EngineResetDestroysTheObjectsThenRunsEveryRegisteredResetOnce) {
  // Drops entries that resets before this test may have left in the same process.
  g_journal.clear();
  g_counter = 42;
  GameObject::Create("Left");
  Engine::Get().Reset();
  EXPECT_EQ(g_counter, 0);
  EXPECT_EQ(g_journal, (std::vector<std::string>{"counter", "no objects"}));
}

TEST_F(ProcessResetTest, TheEngineOwnStateStartsOverToo) {
  SceneManager::Register("Somewhere", [] {});
  SceneManager::LoadSceneNow("Somewhere");
  SceneManager::LoadScene("Somewhere");
  Time::SetTimeScale(0.5f);
  RunFrames(3);

  Engine::Get().Reset();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "");
  EXPECT_FALSE(SceneManager::HasPendingLoad());
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
