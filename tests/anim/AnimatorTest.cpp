/*
 * Runs spin and recoil clips on small object trees, frame by frame, and compares the resulting
 * transforms with hand-worked angles and distances. A test sets a float or trigger on the
 * Animator, RunFrames advances the world by 1/60 s a frame, and the clip below that Animator reads
 * the parameter and moves its own object. The fixtures run one frame after building the tree, so
 * the clips have started before a test touches a parameter. The first test needs no world and
 * checks the parameter store by itself.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include "platform/anim/RecoilAnimation.h"
#include "platform/anim/SpinAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/support/TestWorld.h"

namespace {
// Compares component by component. A tolerance of 0 demands exact equality, which the recoil tests
// use to show that the rest position is restored without drift.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Where the visual's nose points after spinning about Y by `degrees` from rest.
Vector3 NoseAfter(float degrees) { return Quaternion::AngleAxis(degrees, Vector3::up()) * Vector3::forward(); }
}  // namespace

// A float that was never set reads as 0, and names do not affect each other. Consuming a trigger
// reports it and clears it in one step, while IsTriggerSet only looks.
TEST(AnimatorParameters, FloatsKeepTheirValueAndTriggersFireOnce) {
  Animator animator;
  EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
  animator.SetFloat("Speed", 4.5f);
  animator.SetFloat("Speed", 2.0f);
  animator.SetFloat("Other", -1.0f);
  EXPECT_EQ(animator.GetFloat("Speed"), 2.0f);
  EXPECT_EQ(animator.GetFloat("Other"), -1.0f);

  EXPECT_FALSE(animator.ConsumeTrigger("Shoot"));
  animator.SetTrigger("Shoot");
  animator.SetTrigger("Shoot");  // a trigger is a flag, not a count
  EXPECT_TRUE(animator.IsTriggerSet("Shoot"));
  EXPECT_TRUE(animator.ConsumeTrigger("Shoot"));
  EXPECT_FALSE(animator.ConsumeTrigger("Shoot"));
  EXPECT_FALSE(animator.IsTriggerSet("Shoot"));

  animator.SetTrigger("Shoot");
  animator.ResetTrigger("Shoot");
  EXPECT_FALSE(animator.ConsumeTrigger("Shoot"));
}

// The Animator sits on the parent of the spinning object, so the clip has to search upwards for
// it. Top adds one more level above the Animator.
class SpinAnimationTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject* top = GameObject::Create("Top");
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(top->transform(), false);
    animator = body->AddComponent<Animator>();
    GameObject* visual = GameObject::Create("Visual");
    visual->transform()->SetParent(body->transform(), false);
    spin = visual->AddComponent<SpinAnimation>();
    spin->degreesPerUnit = 90;
    RunFrames(1);  // clips find their animator when they start
  }
  // This is the world rotation. Neither parent is turned here, so it shows the clip's own spin
  // alone.
  Vector3 Nose() const { return spin->transform()->rotation() * Vector3::forward(); }

  Animator* animator = nullptr;
  SpinAnimation* spin = nullptr;
};

// Speed 1.5 times 90 degrees per unit gives 135 degrees in the first second. Speed 0.5 then adds
// 45 * 0.5 = 22.5, making 157.5, and speed 0 holds that angle instead of returning to rest.
TEST_F(SpinAnimationTest, SpinsAboutYAtTheSpeedParameterTimesTheRate) {
  ExpectNear(Nose(), NoseAfter(0));
  animator->SetFloat("Speed", 1.5f);
  RunFrames(60);  // 1 s at 135 degrees per second
  ExpectNear(Nose(), NoseAfter(135));
  animator->SetFloat("Speed", 0.5f);
  RunFrames(30);  // half a second at 45 degrees per second
  ExpectNear(Nose(), NoseAfter(157.5f));
  animator->SetFloat("Speed", 0);
  RunFrames(30);
  ExpectNear(Nose(), NoseAfter(157.5f));
}

// The rate is 60 + 1 * 90 = 150 degrees per second. The second spent disabled is lost, not caught
// up: the nose ends at 300, not 450.
TEST_F(SpinAnimationTest, IdleSpinAddsToTheSpeedAndADisabledAnimatorFreezesIt) {
  spin->idleDegreesPerSecond = 60;
  animator->SetFloat("Speed", 1);
  RunFrames(60);
  ExpectNear(Nose(), NoseAfter(150));
  animator->SetEnabled(false);
  RunFrames(60);
  ExpectNear(Nose(), NoseAfter(150));
  animator->SetEnabled(true);
  RunFrames(60);
  ExpectNear(Nose(), NoseAfter(300));
}

// 216,000 frames of 13.7 * 90 / 60 = 20.55 degrees each. Rounding errors that pile up would show
// as a length away from 1 or as a tilt in x or z; the angle itself is not checked.
TEST_F(SpinAnimationTest, AnHourOfFastSpinStaysAPureTurnAboutTheAxis) {
  animator->SetFloat("Speed", 13.7f);
  RunFrames(60 * 60 * 60);
  const Quaternion q = spin->transform()->localRotation();
  EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 2e-4f);
  EXPECT_NEAR(q.x, 0.0f, 1e-4f);
  EXPECT_NEAR(q.z, 0.0f, 1e-4f);
}

// The barrel gets its place before the clip is added and started, so the clip meets it already at
// rest.
class RecoilAnimationTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject* gun = GameObject::Create("Gun");
    animator = gun->AddComponent<Animator>();
    barrel = GameObject::Create("Barrel");
    barrel->transform()->SetParent(gun->transform(), false);
    barrel->transform()->SetLocalPosition(rest);
    recoil = barrel->AddComponent<RecoilAnimation>();
    RunFrames(1);
  }
  // The deepest kick over the next `frames` frames, as a distance behind the rest position.
  float DeepestKick(int frames) {
    float deepest = 0;
    for (int i = 0; i < frames; ++i) {
      RunFrames(1);
      const Vector3 p = barrel->transform()->localPosition();
      EXPECT_EQ(p.x, rest.x);  // straight back along the barrel
      EXPECT_EQ(p.y, rest.y);
      // Rest z is 1, so a barrel at z 0.85 counts as 0.15. Starting from 0, a move forward of rest
      // would not register.
      deepest = std::max(deepest, rest.z - p.z);
    }
    return deepest;
  }

  const Vector3 rest{0, 0.5f, 1};
  Animator* animator = nullptr;
  GameObject* barrel = nullptr;
  RecoilAnimation* recoil = nullptr;
};

TEST_F(RecoilAnimationTest, AShotKicksBackAtOnceAndEasesHome) {
  animator->SetTrigger("Shoot");
  RunFrames(1);
  EXPECT_FALSE(animator->IsTriggerSet("Shoot"));
  EXPECT_LT(barrel->transform()->localPosition().z, rest.z - 0.05f);  // visible in the frame of the shot
  // These are frames two to four after the trigger, so the full depth must be reached within them.
  EXPECT_NEAR(DeepestKick(3), 0.15f, 0.01f);
  RunFrames(10);  // well past the 0.2 s of the recoil
  ExpectNear(barrel->transform()->localPosition(), rest, 0);

  // The next shot kicks just as hard.
  animator->SetTrigger("Shoot");
  // 12 frames are exactly 0.2 s, so the barrel must be home by the last of them.
  EXPECT_NEAR(DeepestKick(12), 0.15f, 0.01f);
  ExpectNear(barrel->transform()->localPosition(), rest, 0);
}

// The position is checked straight after SetActive(false), with no frame between, so hiding itself
// has to put the barrel back.
TEST_F(RecoilAnimationTest, HiddenMidRecoilComesBackAtRest) {
  animator->SetTrigger("Shoot");
  RunFrames(2);
  barrel->SetActive(false);
  ExpectNear(barrel->transform()->localPosition(), rest, 0);
  barrel->SetActive(true);
  RunFrames(20);
  ExpectNear(barrel->transform()->localPosition(), rest, 0);
}

// The trigger has to stay unconsumed while the Animator is off, then start a full kick once it is
// on again.
TEST_F(RecoilAnimationTest, ADisabledAnimatorKeepsItsTriggerForLater) {
  animator->SetEnabled(false);
  animator->SetTrigger("Shoot");
  RunFrames(5);
  EXPECT_TRUE(animator->IsTriggerSet("Shoot"));
  ExpectNear(barrel->transform()->localPosition(), rest, 0);
  animator->SetEnabled(true);
  EXPECT_NEAR(DeepestKick(4), 0.15f, 0.01f);
}

using ClipsWithoutAnimator = TestWorld;

// The capture is opened before the clips exist, so it holds whatever they log from the start. At
// 90 degrees per second, 30 frames would turn the object by 45 degrees if the spin ran without an
// Animator. The total of two entries rules out repeated warnings and other messages.
TEST_F(ClipsWithoutAnimator, WarnOnceAndStayStill) {
  Log::Capture log;
  GameObject* lonely = GameObject::Create("Lonely");
  lonely->transform()->SetLocalPosition({1, 2, 3});
  lonely->AddComponent<SpinAnimation>()->idleDegreesPerSecond = 90;
  lonely->AddComponent<RecoilAnimation>();
  RunFrames(30);
  ExpectNear(lonely->transform()->localPosition(), {1, 2, 3}, 0);
  ExpectNear(lonely->transform()->rotation() * Vector3::forward(), Vector3::forward(), 0);
  EXPECT_EQ(log.Count(Log::Level::Warning, "SpinAnimation on 'Lonely' has no Animator on its object or its parents"),
            1);
  EXPECT_EQ(log.Count(Log::Level::Warning, "RecoilAnimation on 'Lonely' has no Animator on its object or its parents"),
            1);
  EXPECT_EQ(log.Entries().size(), 2u);
}
