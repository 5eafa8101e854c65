/*
 * Checks when coroutines run, wait, resume and end, by stepping the world a known number of
 * frames. Runner holds the routines under test; they leave their traces in stage, frames or the
 * caller's counters, which the tests read between calls to RunFrames. StartCoroutine runs a
 * routine to its first wait while the frame count is still 0, so the first frame stepped is frame
 * 1. The expected numbers rest on that and on frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

// Tells the test when a routine's frame has been torn down.
struct Sentinel {
  // Points at a flag in the test, which must outlive the routine because the destructor writes
  // through it.
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

// Its coroutine parameters live in the routine's frame: values are copied there, while references
// and pointers still lead to the caller's variables.
class Runner : public Behaviour {
 public:
  int stage = 0;
  std::vector<long> frames;

  Coroutine WaitGame(float seconds) {
    stage = 1;
    co_await WaitForSeconds{seconds};
    stage = 2;
  }
  Coroutine WaitReal(float seconds) {
    stage = 1;
    co_await WaitForSecondsRealtime{seconds};
    stage = 2;
  }
  Coroutine TwoFrames() {
    frames.push_back(Time::frameCount());
    co_await NextFrame{};
    frames.push_back(Time::frameCount());
    co_await NextFrame{};
    frames.push_back(Time::frameCount());
  }
  // The flag is held by reference through both the routine and the lambda, so the caller can
  // change it between frames and must keep it alive until the routine ends.
  Coroutine Until(const bool& flag) {
    co_await WaitUntil{[&flag] { return flag; }};
    frames.push_back(Time::frameCount());
  }
  // The loop has no exit, so the sentinel is destroyed only when the routine is torn down from
  // outside. The first step is counted on starting, before any frame has run.
  Coroutine Forever(bool* destroyed, int* steps) {
    Sentinel s{destroyed};
    for (;;) {
      ++*steps;
      co_await NextFrame{};
    }
  }
  Coroutine AfterOther(CoroutineHandle other) {
    co_await other;
    frames.push_back(Time::frameCount());
  }
  // The wait comes first so that the exception is thrown during a frame and not inside
  // StartCoroutine.
  Coroutine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
};

class CoroutineTest : public TestWorld {
 protected:
  void SetUp() override {
    // The base set-up goes first, since the runner is created in the world it prepares.
    TestWorld::SetUp();
    runner = GameObject::Create("Runner")->AddComponent<Runner>();
  }
  Runner* runner = nullptr;
};

TEST_F(CoroutineTest, RunsUpToItsFirstWaitAtOnce) {
  CoroutineHandle h = runner->StartCoroutine(runner->WaitGame(1.0f));
  EXPECT_EQ(runner->stage, 1);
  EXPECT_TRUE(h.IsRunning());
}

TEST_F(CoroutineTest, NextFrameResumesExactlyOneFrameLater) {
  runner->StartCoroutine(runner->TwoFrames());
  // Five frames are more than the two waits need, so a routine resumed too often would add entries
  // to the list.
  RunFrames(5);
  EXPECT_EQ(runner->frames, (std::vector<long>{0, 1, 2}));
}

struct WaitCase {
  const char* name;
  float timeScale;
  float seconds;
  int framesWaiting;
  int framesDone;  // 0: still waiting after a long run
  friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class GameTimeWaitTest : public CoroutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(GameTimeWaitTest, WaitForSecondsCountsScaledTime) {
  const WaitCase c = GetParam();
  Time::SetTimeScale(c.timeScale);
  CoroutineHandle h = runner->StartCoroutine(runner->WaitGame(c.seconds));
  RunFrames(c.framesWaiting);
  EXPECT_EQ(runner->stage, 1) << "after " << c.framesWaiting << " frames";
  if (c.framesDone == 0) {
    // For AlmostStoppedLongWait this makes 7200 frames in all, worth 7200 / 6,000,000 = 0.0012 s
    // of the one second asked for.
    RunFrames(3600);
    EXPECT_EQ(runner->stage, 1) << "a stopped clock never ends a game-time wait";
    EXPECT_TRUE(h.IsRunning());
    return;
  }
  // In the cases that finish, the difference is one frame, so the wait must end on exactly that
  // frame and not merely by then.
  RunFrames(c.framesDone - c.framesWaiting);
  EXPECT_EQ(runner->stage, 2) << "after " << c.framesDone << " frames";
  EXPECT_FALSE(h.IsRunning());
}

// At 1/60 s frames: 1 s of game time takes 60 frames at scale 1; at 0.00001 a frame is worth
// 1/6,000,000 s, so 0.0001 s takes 600 frames and 1 s outlasts a minute of frames; 0 never ends.
INSTANTIATE_TEST_SUITE_P(TimeScales, GameTimeWaitTest,
                         ::testing::Values(WaitCase{"NormalSpeed", 1.0f, 1.0f, 59, 60},
                                           WaitCase{"AlmostStoppedShortWait", 0.00001f, 0.0001f, 599, 600},
                                           WaitCase{"AlmostStoppedLongWait", 0.00001f, 1.0f, 3600, 0},
                                           WaitCase{"Stopped", 0.0f, 1.0f, 60, 0}),
                         CaseName());

struct ScaleCase {
  const char* name;
  float timeScale;
  friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class RealTimeWaitTest : public CoroutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RealTimeWaitTest, WaitForSecondsRealtimeIgnoresTheTimeScale) {
  Time::SetTimeScale(GetParam().timeScale);
  runner->StartCoroutine(runner->WaitReal(1.0f));
  RunFrames(59);
  EXPECT_EQ(runner->stage, 1);
  RunFrames(1);
  EXPECT_EQ(runner->stage, 2);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, RealTimeWaitTest,
                         ::testing::Values(ScaleCase{"NormalSpeed", 1.0f}, ScaleCase{"AlmostStopped", 0.00001f},
                                           ScaleCase{"Stopped", 0.0f}),
                         CaseName());

TEST_F(CoroutineTest, WaitUntilResumesOnTheFirstFrameThePredicateHolds) {
  bool open = false;
  runner->StartCoroutine(runner->Until(open));
  RunFrames(3);
  EXPECT_TRUE(runner->frames.empty());
  // Three frames have passed, so frame 4 is the first to find the flag set. The two frames after
  // it must add nothing.
  open = true;
  RunFrames(3);
  EXPECT_EQ(runner->frames, (std::vector<long>{4}));
}

TEST_F(CoroutineTest, StopCoroutineEndsOneRoutineAndStopAllEndsTheRest) {
  bool firstGone = false, secondGone = false;
  int firstSteps = 0, secondSteps = 0;
  CoroutineHandle first = runner->StartCoroutine(runner->Forever(&firstGone, &firstSteps));
  CoroutineHandle second = runner->StartCoroutine(runner->Forever(&secondGone, &secondSteps));
  RunFrames(2);
  // Stopping destroys the routine's frame within the call, so the flag is checked without running
  // another frame.
  runner->StopCoroutine(first);
  EXPECT_TRUE(firstGone);
  EXPECT_FALSE(first.IsRunning());
  RunFrames(2);
  // One step on starting and one in each of two frames make 3; the second routine gets two more
  // frames and reaches 5.
  EXPECT_EQ(firstSteps, 3);
  EXPECT_EQ(secondSteps, 5);
  runner->StopAllCoroutines();
  EXPECT_TRUE(secondGone);
  RunFrames(2);
  EXPECT_EQ(secondSteps, 5);
}

TEST_F(CoroutineTest, RoutinesStopWhenTheirBehaviourIsDestroyed) {
  bool gone = false;
  int steps = 0;
  runner->StartCoroutine(runner->Forever(&gone, &steps));
  RunFrames(2);
  // Steps stand at 3 here. The destroy is carried out at the end of frame 3, after the routine has
  // made its fourth step. From then on runner dangles, so the checks use only the locals and the
  // scheduler.
  Destroy(runner->gameObject());
  RunFrames(1);
  EXPECT_TRUE(gone);
  EXPECT_EQ(steps, 4) << "it still ran in the frame the destroy was asked for";
  RunFrames(3);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(Scheduler::Get().RoutineCount(), 0u);
}

TEST_F(CoroutineTest, RoutinesStopWhenTheirObjectIsDeactivated) {
  bool gone = false;
  int steps = 0;
  runner->StartCoroutine(runner->Forever(&gone, &steps));
  runner->gameObject()->SetActive(false);
  EXPECT_TRUE(gone);
  // Activating the object again does not revive the routine: steps stays at the 1 counted on
  // starting.
  runner->gameObject()->SetActive(true);
  RunFrames(3);
  EXPECT_EQ(steps, 1);
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
  runner->gameObject()->SetActive(false);
  Log::Capture log;
  // WaitGame is called before StartCoroutine can refuse, so a stage of 0 also shows that creating
  // a routine does not run its body.
  CoroutineHandle h = runner->StartCoroutine(runner->WaitGame(1.0f));
  EXPECT_FALSE(h);
  EXPECT_EQ(runner->stage, 0);
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "Coroutine not started: object 'Runner' is inactive"));
}

TEST_F(CoroutineTest, ARoutineCanAwaitAnother) {
  // Half a second is 30 frames of 1/60 s, so the inner routine ends in frame 30 and the outer one
  // must note that same frame.
  CoroutineHandle inner = runner->StartCoroutine(runner->WaitGame(0.5f));
  runner->StartCoroutine(runner->AfterOther(inner));
  RunFrames(29);
  EXPECT_TRUE(runner->frames.empty());
  RunFrames(1);
  EXPECT_EQ(runner->frames, (std::vector<long>{30})) << "resumed in the pass that finished the other";
}

TEST_F(CoroutineTest, AnExceptionEndsTheRoutineWithAnError) {
  Log::Capture log;
  CoroutineHandle h = runner->StartCoroutine(runner->Throws());
  // The exception comes in frame 1; the second frame shows that the scheduler carries on without
  // the failed routine.
  RunFrames(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Coroutine stopped by an exception: boom"));
  EXPECT_EQ(Scheduler::Get().RoutineCount(), 0u);
}

}  // namespace
