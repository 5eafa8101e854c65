/*
 * Steps simulated frames and compares transforms with values worked out by hand. A test starts one
 * or more tweens, calls RunFrames, which advances the clock 1/60 s a frame, and reads the position
 * or scale back, so 30 frames are half of a one-second tween. Tests that wait for the end run at
 * least one frame past the duration, because sixty float steps of 1/60 need not add up to exactly
 * 1. A tolerance of 0 demands an exact match.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Calls a function from inside its own Update, so a test can act in the middle of a frame.
class Hook : public Behaviour {
 public:
  // Runs once: Update empties this before the call, so the callback is not repeated in the next
  // frame and may set a new one.
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
};
}  // namespace

using TweenTest = TestWorld;

TEST_F(TweenTest, MoveToGlidesTheWorldPositionAndStopsOnTarget) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* bomb = GameObject::Create("Bomb");
  bomb->transform()->SetParent(parent->transform(), false);

  // The target is in world space although the bomb has a parent: it starts at the parent's (10, 0,
  // 0), so halfway to (0, 12, 0) is (5, 6, 0). A glide of the local position would end at x = 10.
  Tween::MoveTo(bomb->transform(), {0, 12, 0}, 1.0f);
  EXPECT_TRUE(Tween::IsTweening(bomb->transform()));
  RunFrames(30);
  ExpectNear(bomb->transform()->position(), {5, 6, 0});
  RunFrames(31);
  ExpectNear(bomb->transform()->position(), {0, 12, 0}, 1e-5f);
  EXPECT_FALSE(Tween::IsTweening(bomb->transform()));

  // Finished: moving it by hand is no longer overridden.
  bomb->transform()->SetPosition({1, 1, 1});
  // A tween still alive would pull the object back to its target within these frames.
  RunFrames(5);
  ExpectNear(bomb->transform()->position(), {1, 1, 1}, 1e-5f);
}

struct EaseCase {
  const char* name;
  Ease ease;
  // For example OutQuad gives 1 - 0.75 * 0.75 = 0.4375, and InOutQuad 2 * 0.25 * 0.25 = 0.125.
  float quarter;  // eased progress at a quarter of the duration
  float halfway;
  friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }
};

class TweenEaseTest : public TestWorld, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEaseTest, ScaleToFollowsTheEasingCurve) {
  GameObject* top = GameObject::Create("Top");
  Tween::ScaleTo(top->transform(), {3, 3, 3}, 1.0f, GetParam().ease);
  RunFrames(15);
  // The scale goes from 1 to 3, so it is 1 plus twice the eased progress: InQuad stands at 1.125
  // here and at 1.5 halfway.
  const float q = 1 + 2 * GetParam().quarter;
  ExpectNear(top->transform()->localScale(), {q, q, q});
  RunFrames(15);
  const float h = 1 + 2 * GetParam().halfway;
  ExpectNear(top->transform()->localScale(), {h, h, h});
  RunFrames(31);
  ExpectNear(top->transform()->localScale(), {3, 3, 3}, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Eases, TweenEaseTest,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.25f, 0.5f},
                                           EaseCase{"InQuad", Ease::InQuad, 0.0625f, 0.25f},
                                           EaseCase{"OutQuad", Ease::OutQuad, 0.4375f, 0.75f},
                                           EaseCase{"InOutQuad", Ease::InOutQuad, 0.125f, 0.5f}),
                         CaseName());

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheOldOneAndOtherKindsCarryOn) {
  GameObject* top = GameObject::Create("Top");
  Transform* t = top->transform();
  Tween::MoveTo(t, {10, 0, 0}, 1.0f);
  Tween::ScaleTo(t, {2, 2, 2}, 1.0f);
  RunFrames(30);
  ExpectNear(t->position(), {5, 0, 0});

  // Retargeted halfway, the way the bomb starts a new glide every 2 s of a 4 s glide.
  Tween::MoveTo(t, {5, 0, -4}, 0.5f);
  // The new target keeps x at 5, the place already reached, so an x above 5 could only come from
  // the first glide towards 10.
  float furthestX = t->position().x;
  // 40 frames outlast the 0.5 s glide and also bring the scale tween to 70 frames, past its own
  // second, so both kinds have ended below.
  for (int i = 0; i < 40; ++i) {
    RunFrames(1);
    furthestX = std::max(furthestX, t->position().x);
  }
  ExpectNear(t->position(), {5, 0, -4}, 1e-5f);
  EXPECT_NEAR(furthestX, 5.0f, 1e-4f);  // the first glide never went on
  ExpectNear(t->localScale(), {2, 2, 2}, 1e-5f);
  EXPECT_FALSE(Tween::IsTweening(t));
}

TEST_F(TweenTest, ADestroyedTransformEndsItsTweensSilently) {
  // Captures what is logged from here on, so a complaint about the missing transform would fail
  // the last check.
  Log::Capture log;
  GameObject* doomed = GameObject::Create("Doomed");
  Tween::MoveTo(doomed->transform(), {0, 0, 10}, 1.0f);
  Tween::ScaleTo(doomed->transform(), {4, 4, 4}, 1.0f);
  RunFrames(10);
  Destroy(doomed);
  RunFrames(1);
  // A newcomer may reuse the memory; it must not inherit the tweens.
  GameObject* newcomer = GameObject::Create("Newcomer");
  // Longer than the 50 or so frames the doomed tweens had left, so a leftover one would show on
  // the newcomer.
  RunFrames(60);
  ExpectNear(newcomer->transform()->position(), {0, 0, 0}, 0);
  ExpectNear(newcomer->transform()->localScale(), {1, 1, 1}, 0);
  EXPECT_FALSE(Tween::IsTweening(newcomer->transform()));
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TweenTest, TweensRunInScaledGameTime) {
  GameObject* top = GameObject::Create("Top");
  Time::SetTimeScale(0.5f);
  Tween::MoveTo(top->transform(), {0, 0, 8}, 1.0f);
  // A second of frames at half speed is half a second of tween: 8 * 0.5 = 4.
  RunFrames(60);
  ExpectNear(top->transform()->position(), {0, 0, 4});
  Time::SetTimeScale(0.0f);
  // At scale 0 the tween holds its place but stays registered, ready to go on.
  RunFrames(60);
  ExpectNear(top->transform()->position(), {0, 0, 4});
  EXPECT_TRUE(Tween::IsTweening(top->transform()));
}

TEST_F(TweenTest, ZeroOrNegativeDurationJumpsAtOnceAndCancelsTheRunningTween) {
  for (float seconds : {0.0f, -1.0f}) {
    GameObject* top = GameObject::Create("Top");
    Tween::ScaleTo(top->transform(), {5, 5, 5}, 1.0f);
    RunFrames(10);
    Tween::ScaleTo(top->transform(), {2, 2, 2}, seconds);
    // Checked before another frame runs: the jump happens inside the call itself.
    ExpectNear(top->transform()->localScale(), {2, 2, 2}, 0);
    EXPECT_FALSE(Tween::IsTweening(top->transform()));
    // The cancelled tween towards 5 had about 50 frames left and would move the scale here.
    RunFrames(60);
    ExpectNear(top->transform()->localScale(), {2, 2, 2}, 0);
  }
}

TEST_F(TweenTest, KillStopsWhereItStands) {
  GameObject* top = GameObject::Create("Top");
  Tween::MoveTo(top->transform(), {6, 0, 0}, 1.0f);
  RunFrames(30);
  Tween::Kill(top->transform());
  const Vector3 stopped = top->transform()->position();
  RunFrames(60);
  // Kill neither jumps to the target nor returns to the start.
  ExpectNear(top->transform()->position(), stopped, 0);
  EXPECT_NEAR(stopped.x, 3.0f, 1e-3f);
}

TEST_F(TweenTest, ATweenStartedDuringAFrameTakesItsFirstStepInTheNext) {
  // The hook walks before the tween runner, which only comes to be with the first tween.
  Hook* hook = GameObject::Create("Hook")->AddComponent<Hook>();
  GameObject* top = GameObject::Create("Top");
  // This tween brings the runner into being after the hook, so the hook's Update comes first in a
  // frame and the runner could still step a tween started there.
  Tween::MoveTo(GameObject::Create("Other")->transform(), {0, 0, 1}, 1.0f);
  RunFrames(2);
  hook->onUpdate = [top] { Tween::MoveTo(top->transform(), {6, 0, 0}, 1.0f); };
  RunFrames(1);
  ExpectNear(top->transform()->position(), {0, 0, 0}, 0);
  RunFrames(1);
  // One step of 1/60 s along 6 units is 0.1. Two steps would give 0.2.
  ExpectNear(top->transform()->position(), {0.1f, 0, 0}, 1e-4f);
}

TEST_F(TweenTest, TweensOfKeptObjectsSurviveASceneLoadAndTheOthersEnd) {
  SceneManager::Register("Next", [] { GameObject::Create("Fresh"); });
  GameObject* kept = GameObject::Create("Kept");
  DontDestroyOnLoad(kept);
  GameObject* scenery = GameObject::Create("Scenery");
  Tween::MoveTo(kept->transform(), {0, 10, 0}, 1.0f);
  Tween::MoveTo(scenery->transform(), {0, 10, 0}, 1.0f);
  RunFrames(30);
  ASSERT_TRUE(SceneManager::LoadScene("Next"));
  // With the 30 frames before the load this makes 61, so the kept glide ends on time only if the
  // load neither restarted nor paused it.
  RunFrames(31);
  ExpectNear(kept->transform()->position(), {0, 10, 0}, 1e-5f);
  EXPECT_EQ(GameObject::Find("Scenery"), nullptr);
  EXPECT_NE(GameObject::Find("Fresh"), nullptr);
}
