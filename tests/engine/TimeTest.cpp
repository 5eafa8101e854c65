/*
 * Checks the engine clock: fixed steps against the time scale, scaled against unscaled time, and
 * the limits on long frames and negative scales. A default frame of RunFrames is 1/60 second, so
 * 60 frames make one unscaled second. Fixed steps are 0.02 seconds of game time, and are counted
 * both in a behaviour and in an engine system so the two can be compared.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

class StepCounter : public Behaviour {
 public:
  int steps = 0;
  float deltaInStep = 0;
  void FixedUpdate() override {
    ++steps;
    // Inside FixedUpdate, deltaTime gives the fixed step and not the length of the frame, which
    // the test checks as 0.02.
    deltaInStep = Time::deltaTime();
  }
};

class SystemSteps : public FrameSystem {
 public:
  int steps = 0;
  float seconds = 0;
  void FixedStep(float s) override {
    ++steps;
    seconds = s;
  }
};

struct StepCase {
  const char* name;
  float timeScale;
  int stepsPerSecond;
  // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
  // the struct.
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class FixedStepTest : public TestWorld, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, FixedStepsFollowTheTimeScale) {
  const StepCase c = GetParam();
  StepCounter* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
  SystemSteps system;
  Engine::Get().AddSystem(&system);
  Time::SetTimeScale(c.timeScale);
  for (int second = 1; second <= 3; ++second) {
    RunFrames(60);
    // At half speed, 60 frames give 0.5 game seconds, and 0.5 / 0.02 = 25 steps. Comparing after
    // each second also catches steps lost or gained between seconds.
    EXPECT_EQ(counter->steps, c.stepsPerSecond * second) << "after " << second << " simulated seconds";
  }
  EXPECT_EQ(system.steps, counter->steps) << "the systems step with the behaviours";
  // The system lives on this stack frame while the engine keeps its pointer, so it must be removed
  // before the test returns. The checks above are EXPECTs, which do not leave early.
  Engine::Get().RemoveSystem(&system);
  // With the clock stopped no step runs, so the recorded lengths keep their initial 0.
  if (c.stepsPerSecond > 0) {
    EXPECT_FLOAT_EQ(counter->deltaInStep, 0.02f);
    EXPECT_FLOAT_EQ(system.seconds, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepTest,
                         ::testing::Values(StepCase{"NormalSpeed", 1.0f, 50}, StepCase{"HalfSpeed", 0.5f, 25},
                                           StepCase{"DoubleSpeed", 2.0f, 100}, StepCase{"Stopped", 0.0f, 0}),
                         CaseName());

class TimeTest : public TestWorld {};

TEST_F(TimeTest, GameTimeIsScaledAndUnscaledTimeIsNot) {
  Time::SetTimeScale(0.5f);
  RunFrames(60);
  EXPECT_NEAR(Time::time(), 0.5, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-6);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
  EXPECT_EQ(Time::frameCount(), 60);
}

TEST_F(TimeTest, ALongFrameCountsAtMostAThirdOfASecondOfGameTime) {
  RunFrames(1, 2.0f);
  // Game time is capped at 1/3 second for a frame of 2 seconds, while unscaled time takes the full
  // 2.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-6);
}

TEST_F(TimeTest, NegativeTimeScaleStopsTheClock) {
  Time::SetTimeScale(-1.0f);
  // The negative value is stored as 0, so reading the scale back does not return -1.
  EXPECT_EQ(Time::timeScale(), 0.0f);
  RunFrames(10);
  EXPECT_EQ(Time::time(), 0.0);
}

}  // namespace
