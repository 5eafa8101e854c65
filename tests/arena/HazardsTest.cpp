/*
 * Tries the paintball gun, its pooled balls and the bomb one at a time on a bare floor, without a
 * match manager. A gun fires while its top drives, a ball that hits a top shoves and stalls it,
 * and the bomb runs a timed cycle ending in a window in which it can catch tops. Tests let one
 * frame pass after building, so that the parts have started and found each other, and then step in
 * small slices to pin down when things happen.
 */
#include <gtest/gtest.h>

#include "arena/ExplosionManager.h"
#include "arena/PB_Bullet.h"
#include "arena/PaintballGun.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/ArenaPrefabs.h"
#include "tests/arena/ArenaFixture.h"
#include "tests/support/CaseName.h"

namespace {

class HazardsTest : public ArenaFixture {
 protected:
  void SetUp() override {
    ArenaFixture::SetUp();
    Floor();
  }
  static int ActiveBalls() { return static_cast<int>(World::Get().FindObjectsOfType<PB_Bullet>().size()); }
};

TEST_F(HazardsTest, GunFiresAtOnceOnReleaseThenEveryHalfSecond) {
  GameObject* top = GameObject::Create("Top");
  Animator* anim = top->AddComponent<Animator>();
  top->transform()->SetPosition({0, 0.5f, 0});
  PaintballGun* gun = AddPaintballGun(top->transform());
  RunFrames(1);
  EXPECT_EQ(gun->anim.get(), anim);
  EXPECT_EQ(ActiveBalls(), 0);
  // Game times of the shots while firing for 2 s, then off for 3 s after 0.2 s more.
  // Each shot kicks the barrel back.
  Transform* barrel = gun->transform()->Find("Barrel");
  ASSERT_NE(barrel, nullptr);
  const Vector3 rest = barrel->localPosition();
  std::vector<double> shots;
  int recoils = 0;
  // Runs one frame at a time so that each shot gets its own time, a rise in the number of balls
  // counting as a shot. Adding 0.5 rounds to the nearest frame, so 2.2 s gives 132 frames even if
  // the float product lands just below. The barrel is read in the frame of the shot, while it is
  // still kicked back.
  auto run = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      int before = ActiveBalls();
      RunFrames(1);
      if (ActiveBalls() > before) {
        shots.push_back(Time::time());
        if ((barrel->localPosition() - rest).Magnitude() > 1e-3f) ++recoils;
      }
    }
  };
  gun->isFiring = true;
  double released = Time::time();
  run(2.2f);
  // Shots fall at about 0, 0.5, 1, 1.5 and 2 s, so 2.2 s holds five.
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_EQ(recoils, 5);
  EXPECT_NEAR(shots[0] - released, 1.0 / 60, 1e-6) << "the first shot comes at once";
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.5, 1.0 / 60 + 1e-6);
  double last = shots.back();
  double off = Time::time();
  // FireWeapon flips the firing state: this call stops the gun, and the one after the pause starts
  // it again.
  gun->FireWeapon();
  std::size_t fired = shots.size();
  run(3);
  EXPECT_EQ(shots.size(), fired);
  double on = Time::time();
  gun->FireWeapon();
  run(0.45f);
  // The last shot came about 0.18 s before the gun was switched off, so some 0.32 s of the half
  // second was still to run. That fits once into 0.45 s, whereas a fresh start would fire at once
  // or only after 0.5 s.
  ASSERT_EQ(shots.size(), fired + 1);
  // The rhythm resumes where it stopped rather than starting over.
  EXPECT_NEAR(shots.back() - on, 0.5 - (off - last), 2.0 / 60);
}

TEST_F(HazardsTest, TopsFireOnlyWhileTheyDrive) {
  auto* player = MakeTop<RB_Player>("Player", {0, 0.5f, 0});
  PaintballGun* gun = AddPaintballGun(player->transform());
  RunFrames(1);
  EXPECT_EQ(player->gun.get(), gun);
  EXPECT_FALSE(gun->isFiring);
  // The gun follows AutoMove by itself: nothing here touches isFiring, and one frame is enough for
  // the change to reach it.
  player->AutoMove = true;
  RunFrames(1);
  EXPECT_TRUE(gun->isFiring);
  player->DisableAutoMove();
  RunFrames(1);
  EXPECT_FALSE(gun->isFiring);
  // DisableAutoMove is a stall that ends by itself, so driving and firing both come back without
  // another call.
  RunSeconds(0.45f);
  EXPECT_TRUE(gun->isFiring);
}

// One hit: where the ball starts, its heading, the velocity the top should have afterwards and the
// line logged. The line tells the side the ball came from (BACKWARD for lower z, FORWARD for
// higher, with the top unturned), while the velocity follows the heading alone. PrintTo makes
// GoogleTest show the case by name in its messages.
struct BallCase {
  const char* name;
  Vector3 ballAt;
  Quaternion ballHeading;
  Vector3 expected;
  const char* log;
  friend void PrintTo(const BallCase& c, std::ostream* os) { *os << c.name; }
};

class BallHits : public HazardsTest, public ::testing::WithParamInterface<BallCase> {};

TEST_P(BallHits, KnockTheTopAwayAndStallIt) {
  const BallCase c = GetParam();
  auto* top = MakeTop<RB_Player>("Target", {0, 0.5f, 0});
  RunFrames(1);
  // Released but standing: what moves it is the hit.
  top->MoveSpeed = 0;
  // Has to be on before the hit, or the later check that it went off would prove nothing.
  top->AutoMove = true;
  Log::Capture log;
  GameObject* ball = Pool(PaintballGun::kPoolName).Spawn(BuildPaintBall, c.ballAt, c.ballHeading);
  // Slow enough that the touch is seen before the ball has passed the top's middle.
  ball->GetComponent<PB_Bullet>()->speed = 4;
  int steps = 0;
  // At speed 4 a step moves the ball 0.08, so 60 steps cover 4.8 units, well over the 2 it starts
  // away. A ball that misses ends the loop and fails the next check instead of hanging the test.
  while (ball->activeSelf() && steps < 60) {
    Steps(1);
    ++steps;
  }
  EXPECT_FALSE(ball->activeSelf()) << "back in the pool";
  EXPECT_EQ(log.Count(Log::Level::Info, c.log), 1);
  EXPECT_FALSE(top->AutoMove);
  Vector3 v = top->GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(v.x, c.expected.x, 0.6f);
  EXPECT_NEAR(v.z, c.expected.z, 0.6f);
  RunSeconds(0.45f);
  EXPECT_TRUE(top->AutoMove);
}

// A heading of 0 flies along +z and each turn about the vertical carries that round: 90 gives +x,
// 180 gives -z and 270 gives -x. Each expected velocity is that direction times 10. The small z
// offsets in the two side cases choose the logged line without bending the push.
INSTANTIATE_TEST_SUITE_P(
    Cases, BallHits,
    ::testing::Values(
        // Ball behind the top (lower z) flying at it: pushed on along the ball's flight.
        BallCase{"FromBehind", {0, 0.5f, -2}, Quaternion::Euler(0, 0, 0), {0, 0, 10}, "BACKWARD"},
        // From the side, a little behind: along the ball's heading, not along world z.
        BallCase{"FromTheSideALittleBehind", {-2, 0.5f, -0.2f}, Quaternion::Euler(0, 90, 0), {10, 0, 0}, "BACKWARD"},
        // Ball in front of the top flying back at it: pushed along the ball's direction.
        BallCase{"FromTheFront", {0, 0.5f, 2}, Quaternion::Euler(0, 180, 0), {0, 0, -10}, "FORWARD"},
        BallCase{
            "FromTheOtherSideALittleAhead", {2, 0.5f, 0.3f}, Quaternion::Euler(0, 270, 0), {-10, 0, 0}, "FORWARD"}),
    CaseName());

TEST_F(HazardsTest, BallsPassLayerTenAndStopAtAnythingElse) {
  GameObject* ghost = Box("Ghost", {0, 0.5f, 3}, {2, 2, 0.5f});
  ghost->GetComponent<BoxCollider>()->SetTrigger(true);
  ghost->SetLayer(10);
  Box("Wall", {0, 1, 8}, {4, 2, 0.5f});
  RunFrames(1);
  GameObject* ball = Pool(PaintballGun::kPoolName).Spawn(BuildPaintBall, {0, 0.5f, 0}, Quaternion::identity());
  // The ghost's far face is at z = 3.25 and the wall's near face at 7.75, so a ball still active
  // beyond 3.5 has gone through the first and not yet met the second.
  Steps(10);
  EXPECT_TRUE(ball->activeSelf());
  EXPECT_GT(ball->transform()->position().z, 3.5f);
  Steps(20);
  EXPECT_FALSE(ball->activeSelf());
  // The pool hands the same ball out again.
  EXPECT_EQ(Pool(PaintballGun::kPoolName).Spawn(BuildPaintBall, {0, 0.5f, 0}, Quaternion::identity()), ball);
}

class BombTest : public HazardsTest {
 protected:
  // The scene's bomb; its zone is the dome's size.
  static ExplosionManager* MakeBomb() {
    World::AwakeBatch batch;
    return BuildArenaBomb();
  }
};

// Counted from InitExplosion, the checks fall on either side of each change: crosshair hidden at
// 4.9 s and shown at 5.1, wandering over by 10.3, collider still off at 10.9, on at 11.2 and off
// again at 13.2.
TEST_F(BombTest, CycleWandersAtHeightTwelveThenOpensTheBlastWindow) {
  ExplosionManager* bomb = MakeBomb();
  RunFrames(1);
  EXPECT_FLOAT_EQ(bomb->transform()->localScale().x, 0.1f);
  EXPECT_FALSE(bomb->Crosshair->activeSelf());
  EXPECT_FALSE(bomb->WarningObj->activeSelf());
  EXPECT_EQ(bomb->sphereCol.get(), bomb->GetComponent<SphereCollider>());
  bomb->InitExplosion();
  RunSeconds(4.9f);
  EXPECT_FALSE(bomb->Crosshair->activeSelf());
  RunSeconds(0.2f);
  EXPECT_TRUE(bomb->Crosshair->activeSelf());
  EXPECT_TRUE(bomb->WarningObj->activeSelf());
  // Samples 4 s of wandering, from 5.1 to 9.1 s, so several random places are held to the same
  // bounds and not just one.
  for (int i = 0; i < 40; ++i) {
    RunSeconds(0.1f);
    Vector3 p = bomb->transform()->position();
    EXPECT_NEAR(p.y, 12, 1e-3f);
    EXPECT_GE(p.x, -11.0f);
    EXPECT_LE(p.x, 10.0f);
    EXPECT_GE(p.z, -11.0f);
    EXPECT_LE(p.z, 10.0f);
  }
  // 9 s in: still; the wandering stopped at 10 s.
  RunSeconds(1.2f);
  EXPECT_FALSE(bomb->IsInvoking("ChangePosition"));
  RunSeconds(0.6f);
  EXPECT_FALSE(bomb->sphereCol->enabled());
  RunSeconds(0.3f);
  EXPECT_TRUE(bomb->sphereCol->enabled());
  EXPECT_FALSE(bomb->WarningObj->activeSelf());
  RunSeconds(2);
  EXPECT_FALSE(bomb->sphereCol->enabled());
  EXPECT_FALSE(bomb->Crosshair->activeSelf());
  EXPECT_FLOAT_EQ(bomb->transform()->localScale().x, 1);
}

// The caught top starts at x = 10 and, turned by 270 degrees, drives along -x into the zone. The
// bystander drives along z = 10, so it comes no nearer than 10 units to the bomb's middle and must
// keep driving.
TEST_F(BombTest, BlastThrowsTopsBackAtTwoAndAHalfTimesTheirSpeed) {
  ExplosionManager* bomb = MakeBomb();
  bomb->transform()->SetPosition({0, 0.5f, 0});
  auto* top = MakeTop<RB_Player>("Caught", {10, 0.5f, 0});
  auto* bystander = MakeTop<RB_Player>("Bystander", {-10, 0.5f, 10});
  RunFrames(1);
  // Full scale and an enabled collider set by hand open the zone at once, without running the
  // cycle, which starts at scale 0.1.
  bomb->transform()->SetLocalScale(Vector3::one());
  bomb->sphereCol->SetEnabled(true);
  top->AutoMove = true;
  top->transform()->SetRotation(Quaternion::Euler(0, 270, 0));
  top->MoveSpeed = 4;
  bystander->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  bystander->MoveSpeed = 4;
  bystander->AutoMove = true;
  Log::Capture log;
  // Driving into the zone; the blast comes 1 s after it entered.
  int steps = 0;
  while (bomb->CollidedTops.empty() && steps < 200) {
    Steps(1);
    ++steps;
  }
  ASSERT_EQ(bomb->CollidedTops.size(), 1u);
  // Stops just short of the blast, so the speed read next is still the top's own drive of 4 along
  // -x.
  RunSeconds(0.95f);
  Vector3 before = top->GetComponent<Rigidbody>()->velocity();
  ASSERT_NEAR(before.x, -4, 0.15f);
  while (!bomb->Exploded) Steps(1);
  EXPECT_EQ(log.Count(Log::Level::Info, "EXPLODED"), 1);
  EXPECT_TRUE(bomb->ExplosionEffect->activeSelf());
  EXPECT_TRUE(bomb->CollidedTops.empty());
  EXPECT_FALSE(top->AutoMove);
  // The blast turns -4 round and multiplies it by 2.5, which gives +10.
  EXPECT_NEAR(top->GetComponent<Rigidbody>()->velocity().x, 10, 0.6f);
  EXPECT_TRUE(bystander->AutoMove);
  RunSeconds(0.45f);
  EXPECT_TRUE(top->AutoMove);
  // The effect and the Exploded flag last about 4 s; once the flag clears, the bomb can go off
  // again.
  RunSeconds(4);
  EXPECT_FALSE(bomb->ExplosionEffect->activeSelf());
  EXPECT_FALSE(bomb->Exploded);
}

// Several tops in the zone may each bring on a blast, so Explode does nothing while Exploded is
// set. The list is filled by hand: A is destroyed first and leaves an empty reference to be
// skipped, and B has the tag but neither a body nor a top's script, which Explode must also get
// past.
TEST_F(BombTest, OnlyTheFirstOfSeveralBlastsActsAndGoneTopsAreSkipped) {
  ExplosionManager* bomb = MakeBomb();
  GameObject* a = GameObject::Create("A");
  a->SetTag("RB");
  GameObject* b = GameObject::Create("B");
  b->SetTag("RB");
  RunFrames(1);
  bomb->CollidedTops = {Ref<GameObject>(a), Ref<GameObject>(b)};
  DestroyImmediate(a);
  Log::Capture log;
  bomb->Explode();
  bomb->Explode();
  EXPECT_EQ(log.Count(Log::Level::Info, "EXPLODED"), 1);
  // Outlasts the 4 s in which further blasts are ignored, so the third call counts and the total
  // becomes two.
  RunSeconds(4.1f);
  bomb->Explode();
  EXPECT_EQ(log.Count(Log::Level::Info, "EXPLODED"), 2);
}

}  // namespace
