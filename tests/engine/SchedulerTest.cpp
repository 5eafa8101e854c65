/*
 * Tests delayed and repeating calls on behaviours by letting frames pass and reading counters. A
 * default frame is 1/60 s, so 30 frames make half a second. Most checks fall between two due
 * times, where a rounding error in the summed clock cannot change the count.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/support/TestWorld.h"

namespace {

// Three separate counters, so a test can tell which of several pending calls ran.
class Caller : public Behaviour {
 public:
  int fires = 0;
  int ticks = 0;
  int tocks = 0;
  void Fire() { ++fires; }
  void Tick() { ++ticks; }
  void Tock() { ++tocks; }
};

class SchedulerTest : public TestWorld {
 protected:
  void SetUp() override {
    // The base fixture prepares the world first; the object created next would have no prepared
    // world to live in otherwise.
    TestWorld::SetUp();
    caller = GameObject::Create("Caller")->AddComponent<Caller>();
  }
  Caller* caller = nullptr;
};

TEST_F(SchedulerTest, InvokeCallsOnceAfterTheDelay) {
  caller->Invoke(&Caller::Fire, "Fire", 0.5f);
  EXPECT_TRUE(caller->IsInvoking("Fire"));
  // 29 frames are about 0.483 s, just short of the delay; the 30th reaches 0.5 s.
  RunFrames(29);
  EXPECT_EQ(caller->fires, 0);
  RunFrames(1);
  EXPECT_EQ(caller->fires, 1);
  RunFrames(120);
  EXPECT_EQ(caller->fires, 1);
  EXPECT_FALSE(caller->IsInvoking("Fire"));
}

TEST_F(SchedulerTest, InvokeWithNoDelayRunsInTheNextSchedulerPass) {
  caller->Invoke(&Caller::Fire, "Fire", 0.0f);
  // Even a zero delay does not run inside Invoke itself, so a caller can finish its own work
  // first.
  EXPECT_EQ(caller->fires, 0);
  RunFrames(1);
  EXPECT_EQ(caller->fires, 1);
}

TEST_F(SchedulerTest, InvokeRepeatingCallsAtTheDelayAndThenEveryPeriod) {
  // Calls at 1.0, 1.5, 2.0, 2.5 s; checked between calls.
  caller->InvokeRepeating(&Caller::Tick, "Tick", 1.0f, 0.5f);
  RunSeconds(0.75f);
  EXPECT_EQ(caller->ticks, 0);
  RunSeconds(0.5f);  // 1.25 s
  EXPECT_EQ(caller->ticks, 1);
  RunSeconds(1.5f);  // 2.75 s
  EXPECT_EQ(caller->ticks, 4);
  EXPECT_TRUE(caller->IsInvoking("Tick"));
}

TEST_F(SchedulerTest, CancelInvokeWithoutANameCancelsEveryCallOfTheBehaviour) {
  Caller* other = GameObject::Create("Other")->AddComponent<Caller>();
  caller->InvokeRepeating(&Caller::Tick, "Tick", 0.1f, 0.1f);
  caller->Invoke(&Caller::Fire, "Fire", 1.0f);
  other->InvokeRepeating(&Caller::Tick, "Tick", 0.1f, 0.1f);
  RunSeconds(0.25f);  // ticks at 0.1 and 0.2
  caller->CancelInvoke();
  EXPECT_FALSE(caller->IsInvoking("Tick"));
  EXPECT_FALSE(caller->IsInvoking("Fire"));
  RunSeconds(1.0f);  // 1.25 s
  EXPECT_EQ(caller->ticks, 2);
  EXPECT_EQ(caller->fires, 0);
  // The other behaviour ticks at 0.1, 0.2 and so on up to 1.2 s, which makes 12 within 1.25 s.
  EXPECT_EQ(other->ticks, 12) << "another behaviour's calls are untouched";
}

TEST_F(SchedulerTest, CancelInvokeByNameCancelsOnlyThatName) {
  caller->InvokeRepeating(&Caller::Tick, "Tick", 0.1f, 0.1f);
  caller->InvokeRepeating(&Caller::Tock, "Tock", 0.1f, 0.1f);
  RunSeconds(0.25f);
  caller->CancelInvoke("Tick");
  // An unknown name is accepted and leaves the other calls running.
  caller->CancelInvoke("NoSuchCall");
  RunSeconds(0.5f);  // 0.75 s
  EXPECT_EQ(caller->ticks, 2);
  // Tock goes on from 0.1 to 0.7 s, so 7 calls, while Tick stopped after its second.
  EXPECT_EQ(caller->tocks, 7);
  EXPECT_FALSE(caller->IsInvoking("Tick"));
  EXPECT_TRUE(caller->IsInvoking("Tock"));
}

TEST_F(SchedulerTest, ARepeatingCallCanCancelItselfFromInside) {
  class SelfStopper : public Behaviour {
   public:
    int calls = 0;
    void Step() {
      // Cancels the very call that is running, so the scheduler must not queue it again
      // afterwards. Two seconds would otherwise give about 20 calls.
      if (++calls == 3) CancelInvoke("Step");
    }
  };
  SelfStopper* s = GameObject::Create("Stopper")->AddComponent<SelfStopper>();
  s->InvokeRepeating(&SelfStopper::Step, "Step", 0.1f, 0.1f);
  RunSeconds(2.0f);
  EXPECT_EQ(s->calls, 3);
}

TEST_F(SchedulerTest, DelayedCallsFollowTheTimeScale) {
  Time::SetTimeScale(0.0f);
  caller->Invoke(&Caller::Fire, "Fire", 0.5f);
  RunSeconds(5.0f);
  EXPECT_EQ(caller->fires, 0) << "a stopped clock holds delayed calls";
  // No game time passed while the clock stood still, so the full 0.5 s remains. At half speed a
  // frame counts 1/120 s, and the call is due on frame 60.
  Time::SetTimeScale(0.5f);
  RunFrames(59);
  EXPECT_EQ(caller->fires, 0);
  RunFrames(1);
  EXPECT_EQ(caller->fires, 1);
}

TEST_F(SchedulerTest, CallsDieWithTheirBehaviour) {
  int calls = 0;
  caller->InvokeFunction([&calls] { ++calls; }, "Count", 0.1f, 0.1f);
  RunSeconds(0.25f);
  EXPECT_EQ(calls, 2);
  // The Ref proves that the behaviour is gone before the unchanged count is read.
  Ref<Caller> ref(caller);
  Destroy(caller->gameObject());
  RunSeconds(1.0f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, CallsKeepRunningOnADisabledBehaviour) {
  caller->InvokeRepeating(&Caller::Tick, "Tick", 0.1f, 0.1f);
  caller->SetEnabled(false);
  RunSeconds(0.25f);
  EXPECT_EQ(caller->ticks, 2);
}

}  // namespace
