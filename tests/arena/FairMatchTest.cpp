// What keeps a match fair and short: the player's steering is not locked out by a stream
// of paint balls, computer tops keep a little clear of pockets, and the last few tops meet
// a hurrying bomb and a closing rim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "arena/ClosingRim.h"
#include "arena/ExplosionManager.h"
#include "arena/PB_Bullet.h"
#include "arena/PaintballGun.h"
#include "platform/pool/Pool.h"
#include "scenes/ArenaPrefabs.h"
#include "tests/arena/ArenaFixture.h"

namespace {

class FairMatchTest : public ArenaFixture {
 protected:
  // A paint ball fired at `top` from two units behind it along -x, flying +x.
  void HitFromBehind(RB_Collision& top) {
    const Vector3 at = top.transform()->position();
    GameObject* ball =
        Pool(PaintballGun::kPoolName).Spawn(BuildPaintBall, at - Vector3(2, 0, 0), Quaternion::Euler(0, 90, 0));
    for (int i = 0; i < 30 && ball->activeSelf(); ++i) Steps(1);
  }
};

TEST_F(FairMatchTest, ThePlayersTopDrivesThroughHitsRightAfterAStallButComputerTopsDoNot) {
  Floor();
  auto* player = MakeTop<RB_Player>("Player", {0, 0.5f, -10});
  auto* computer = MakeTop<RB_AI>("Computer", {0, 0.5f, 10});
  RunFrames(1);
  computer->CancelInvoke();
  for (RB_Collision* top : {static_cast<RB_Collision*>(player), static_cast<RB_Collision*>(computer)}) {
    top->transform()->SetRotation(Quaternion::identity());
    top->AutoMove = true;
  }
  player->MoveSpeed = 0;
  computer->CurrentSpeed = 0;
  HitFromBehind(*player);
  HitFromBehind(*computer);
  EXPECT_FALSE(player->AutoMove) << "the first hit stalls";
  EXPECT_FALSE(computer->AutoMove);
  RunSeconds(RB_Collision::kResumeDelay + 0.05f);
  ASSERT_TRUE(player->AutoMove);
  ASSERT_TRUE(computer->AutoMove);
  // A second hit at once: the player's top shrugs it off, the computer's is stalled again.
  HitFromBehind(*player);
  HitFromBehind(*computer);
  EXPECT_TRUE(player->AutoMove);
  EXPECT_FALSE(computer->AutoMove);
  // Once the steady spell is over, hits stall the player's top again.
  RunSeconds(RB_Collision::kSteadyAfterStall + 0.1f);
  HitFromBehind(*player);
  EXPECT_FALSE(player->AutoMove);
}

TEST_F(FairMatchTest, AComputerTopBendsAroundAPocketOnItsWay) {
  Floor();
  RB_AIManager* m = MakeManager();
  // Narrow, like a hole that catches a top once its middle is over it.
  Pocket({0.3f, 0.5f, 6}, {0.4f, 1, 0.4f});
  auto* ai = MakeTop<RB_AI>("Driver", {0, 0.5f, 0});
  // A full table: the last few tops are reckless, the rest careful.
  for (float x : {-20.0f, -16.0f, -12.0f}) MakeTop<RB_AI>("Bystander", {x, 0.5f, -20});
  GameObject* goal = GameObject::Create("Goal");
  goal->transform()->SetPosition({0, 0.5f, 14});
  RunFrames(1);
  for (RB_AI* top : World::Get().FindObjectsOfType<RB_AI>()) top->CancelInvoke();
  ai->Target = goal->transform();
  ai->RandomTarget = false;
  ai->CurrentSpeed = 4;
  ai->AutoMove = true;
  Ref<RB_AI> driver(ai);
  RunSeconds(3.5f);
  ASSERT_TRUE(driver) << "drove into the pocket";
  EXPECT_EQ(m->RB_AIs.size(), 4u);
  EXPECT_GT(driver->transform()->position().z, 10) << "still got where it was going";
}

TEST_F(FairMatchTest, TheLastThreeTopsMeetAHurryingBombAndAClosingRim) {
  ExplosionManager* bomb = nullptr;
  {
    World::AwakeBatch build;
    BuildArenaTable();
    bomb = BuildArenaBomb();
  }
  RB_AIManager* m = MakeManager();
  auto* rim = FindObjectOfType<ClosingRim>();
  ASSERT_NE(rim, nullptr);
  const float height = kArenaTableTop + kArenaTopHeight / 2;
  auto* player = MakeTop<RB_Player>("Player", {0, height, 0});
  auto* lingerer = MakeTop<RB_AI>("Lingerer", {0, height, 17});
  RunFrames(1);
  m->AddToAI(player);
  lingerer->CancelInvoke();
  EXPECT_FALSE(m->InEndgame()) << "not before the tops are released";
  player->AutoMove = true;
  player->MoveSpeed = 0;
  ASSERT_TRUE(m->InEndgame());
  bomb->InitExplosion();
  RunSeconds(ExplosionManager::kEndgameIdleSeconds + 0.1f);
  EXPECT_TRUE(bomb->Crosshair->activeSelf()) << "armed after the short idle";
  // The rim waits a moment, then closes in at its pace.
  RunSeconds(ClosingRim::kDelay - ExplosionManager::kEndgameIdleSeconds - 0.2f);
  EXPECT_FLOAT_EQ(rim->CurrentRadius(), kArenaTableRadius);

  RunSeconds(4);
  EXPECT_NEAR(rim->CurrentRadius(), kArenaTableRadius - 4 * ClosingRim::kSpeed, 0.3f);
  // A top standing still in its way is knocked out when the pockets reach it.
  Ref<RB_AI> caught(lingerer);
  RunSeconds(12);
  EXPECT_FALSE(caught);
  EXPECT_EQ(m->RB_AIs.size(), 1u);
  EXPECT_EQ(m->CurrentState, GameState::GameWin);
}

TEST_F(FairMatchTest, ThePocketMapRulesOutOnlyPlacesNoPocketIsNear) {
  {
    World::AwakeBatch build;
    BuildArenaTable();
  }
  RB_AIManager* m = MakeManager();
  RunFrames(1);
  const RB_AIManager::PocketMap& pockets = m->TablePocketMap();
  ASSERT_GE(pockets.points.size(), 44u) << "the rim's pockets and the holes";
  const float reach = 5.5f;
  int near = 0, clear = 0;
  for (float x = -26; x <= 26; x += 0.25f) {
    for (float z = -26; z <= 26; z += 0.25f) {
      const Vector3 at(x, 3, z);
      bool exact = false;
      for (const Vector3& p : pockets.points)
        exact = exact || (at.x - p.x) * (at.x - p.x) + (at.z - p.z) * (at.z - p.z) <= reach * reach;
      const bool any = pockets.AnyWithin(at, reach);
      ASSERT_TRUE(any || !exact) << "ruled out a pocket near " << x << ", " << z;
      (exact ? near : clear) += 1;
      if (!any) continue;
      // Close calls only: a place it lets through is near some pocket's ring.
      const float d = Vector2(x - pockets.middle.x, z - pockets.middle.z).Magnitude();
      EXPECT_TRUE(exact || std::any_of(pockets.rings.begin(), pockets.rings.end(),
                                       [&](float ring) { return std::fabs(d - ring) < reach + 0.1f; }));
    }
  }
  EXPECT_GT(near, 1000);
  EXPECT_GT(clear, 1000);
}

TEST_F(FairMatchTest, PocketAvoidanceSeesTheRimWhereItHasJustClosedTo) {
  {
    World::AwakeBatch build;
    BuildArenaTable();
  }
  RB_AIManager* m = MakeManager();
  auto* rim = FindObjectOfType<ClosingRim>();
  ASSERT_NE(rim, nullptr);
  const float height = kArenaTableTop + kArenaTopHeight / 2;
  auto* player = MakeTop<RB_Player>("Player", {0, height, 0});
  // Facing the rim, a little short of the pockets' reach.
  auto* probe = MakeTop<RB_AI>("Probe", {0, height, kArenaTableRadius - 6});
  RunFrames(1);
  m->AddToAI(player);
  probe->CancelInvoke();
  player->AutoMove = true;
  player->MoveSpeed = 0;
  ASSERT_TRUE(m->InEndgame());
  RunSeconds(ClosingRim::kDelay + 0.1f);
  ASSERT_LT(rim->CurrentRadius(), kArenaTableRadius) << "closing";
  const Transform& at = *probe->transform();
  const Vector3 before = RB_AI::AwayFromPockets(at, RB_AI::kPocketLookAhead, RB_AI::kPocketClearance);
  // The rim moves on within the same frame, as when its turn comes between two tops'.
  const float from = rim->CurrentRadius();
  while (rim->CurrentRadius() > from - 3) rim->Update();
  const Vector3 after = RB_AI::AwayFromPockets(at, RB_AI::kPocketLookAhead, RB_AI::kPocketClearance);
  EXPECT_GT(after.Magnitude(), before.Magnitude() + 0.5f) << "the pockets came closer";
  EXPECT_LT(after.z, 0) << "away from the rim";
}

}  // namespace
