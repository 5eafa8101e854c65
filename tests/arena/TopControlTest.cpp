/*
 * Checks how computer tops choose goals and drive, and how drags turn the player's top, by running
 * real frames on a floor with a manager. A search goes through the manager's list RB_AIs, which is
 * read only after a first frame has run. Tests that steer a top by hand then cancel its timed
 * calls, so that their own calls alone change Target and the Occupied marks. Those marks are
 * shared state: a search adds to them, and they last until ResetTargets or ClearOccupied.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "arena/PlayerEvent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITest.h"
#include "tests/arena/ArenaFixture.h"
#include "tests/support/CaseName.h"

namespace {

class TopControlTest : public ArenaFixture {
 protected:
  void SetUp() override {
    ArenaFixture::SetUp();
    Floor();
    manager = MakeManager();
  }
  // Heading about the vertical axis in [0, 360).
  static float Heading(const Transform* t) {
    Vector3 f = t->forward();
    // With x first, the angle starts at +z and grows towards +x: facing +x gives 90, and facing -x
    // gives -90, which the next line turns into 270.
    float deg = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    return deg < 0 ? deg + 360 : deg;
  }
  RB_AIManager* manager = nullptr;
};

TEST_F(TopControlTest, NearestFreeTopIsChosenAndEveryNearerOneOnTheWayIsMarked) {
  auto* seeker = MakeTop<RB_AI>("Seeker", {0, 0.5f, 0});
  auto* at5 = MakeTop<RB_AI>("At5", {5, 0.5f, 0});
  auto* at2 = MakeTop<RB_AI>("At2", {0, 0.5f, 2});
  auto* at8 = MakeTop<RB_AI>("At8", {-8, 0.5f, 0});
  RunFrames(1);
  // Keep only the seeker's own search running.
  for (RB_Collision* t : {static_cast<RB_Collision*>(seeker), static_cast<RB_Collision*>(at5),
                          static_cast<RB_Collision*>(at2), static_cast<RB_Collision*>(at8)}) {
    t->CancelInvoke();
  }
  // The first frame already ran searches of the tops' own; their marks would hide candidates here.
  seeker->ResetTargets();
  ASSERT_EQ(manager->RB_AIs.size(), 4u);
  // At5 comes first and beats the empty start, then At2 beats 5 with 2, so both are marked. At8 is
  // not nearer than 2 and stays free.
  seeker->GetNearestTarget(seeker->transform());
  EXPECT_EQ(seeker->Target.get(), at2->transform());
  EXPECT_FLOAT_EQ(seeker->closestDist, 2);
  EXPECT_TRUE(at5->Occupied);
  EXPECT_TRUE(at2->Occupied);
  EXPECT_FALSE(at8->Occupied);
  EXPECT_FALSE(seeker->Occupied) << "a top never picks itself";
  // Taken tops stay out of reach until the next clearing.
  seeker->GetNearestTarget(seeker->transform());
  // At2 and At5 still carry their marks, which leaves only At8 although it is farthest.
  EXPECT_EQ(seeker->Target.get(), at8->transform());
  seeker->GetNearestTarget(seeker->transform());
  // With all three others taken, the search empties Target instead of keeping the earlier choice.
  EXPECT_FALSE(seeker->Target);
  seeker->ResetTargets();
  EXPECT_FALSE(at2->Occupied);
  seeker->GetNearestTarget(seeker->transform());
  EXPECT_EQ(seeker->Target.get(), at2->transform());
}

// The search as its rule reads: every top in list order, by its distance, marking each one
// nearer than all before it.
struct PlainScan {
  const Transform* target = nullptr;
  // Starts at the range limit, so a top exactly at the limit or beyond fails the strict
  // comparison. It keeps this value when nothing is found.
  float closest = RB_AI::kSearchRange;
  // Marks made by this scan alone, by index in `tops`; tops taken earlier are not repeated here.
  std::vector<bool> marked;
};
// Reads Occupied but never changes it, so it has to run before the real search, which does.
PlainScan ScanInOrder(const std::vector<RB_AI*>& tops, std::size_t seeker) {
  PlainScan scan;
  scan.marked.assign(tops.size(), false);
  const Vector3 from = tops[seeker]->transform()->position();
  for (std::size_t i = 0; i < tops.size(); ++i) {
    const float distance = Vector3::Distance(from, tops[i]->transform()->position());
    // Strictly nearer, so the first of several equal tops wins. Distances 5, 3, 3, 2 in list order
    // mark the first, second and fourth and choose the fourth.
    if (distance < scan.closest && i != seeker && !tops[i]->Occupied) {
      scan.closest = distance;
      scan.target = tops[i]->transform();
      scan.marked[i] = true;
    }
  }
  return scan;
}

TEST_F(TopControlTest, TheSearchChoosesAndMarksAsThePlainScanOverManyLayoutsTiesIncluded) {
  std::vector<RB_AI*> tops;
  // Creation order matters: ties go to the earlier top, so this vector must run in the same order
  // as the manager's list.
  for (int i = 0; i < 40; ++i) tops.push_back(MakeTop<RB_AI>("Top" + std::to_string(i), {0, 0.5f, 0}));
  RunFrames(1);
  for (RB_AI* t : tops) t->CancelInvoke();
  ASSERT_EQ(manager->RB_AIs.size(), tops.size());
  // The fixed seed repeats the same layouts on each run, so a failing layout number can be run
  // again.
  std::mt19937 layout(2024);
  for (int trial = 0; trial < 2000; ++trial) {
    // Whole-unit spots on a small square make many equal distances; some layouts spread far,
    // some place tops beyond the search range.
    const float spread = std::array{3.0f, 12.0f, 800.0f}[trial % 3];
    std::uniform_int_distribution<int> spot(-static_cast<int>(spread), static_cast<int>(spread));
    for (RB_AI* t : tops) {
      // Every fifth layout uses steps of 0.37, where distances are rounded. As 3 and 5 share no
      // factor, each spread meets both step sizes within 15 layouts.
      const bool fine = trial % 5 == 4;
      const float x = static_cast<float>(spot(layout)) * (fine ? 0.37f : 1.0f);
      const float z = static_cast<float>(spot(layout)) * (fine ? 0.37f : 1.0f);
      t->transform()->SetPosition({x, 0.5f, z});
      t->Occupied = false;
    }
    const std::size_t seeker = std::uniform_int_distribution<std::size_t>(0, tops.size() - 1)(layout);
    for (RB_AI* t : tops) {
      // About one top in four starts out taken, at times the seeker itself.
      if (std::uniform_int_distribution<int>(0, 3)(layout) == 0) manager->MarkOccupied(*t);
    }
    std::vector<bool> before;
    // The search only adds marks, so the state expected afterwards is this snapshot or the scan's
    // own marks.
    for (RB_AI* t : tops) before.push_back(t->Occupied);
    const PlainScan expected = ScanInOrder(tops, seeker);

    tops[seeker]->GetNearestTarget(tops[seeker]->transform());
    SCOPED_TRACE("layout " + std::to_string(trial));
    ASSERT_EQ(tops[seeker]->Target.get(), expected.target);
    // Compared exactly, without tolerance: a search that measures distance in another way could
    // settle near ties differently.
    ASSERT_EQ(tops[seeker]->closestDist, expected.closest);
    for (std::size_t i = 0; i < tops.size(); ++i) {
      ASSERT_EQ(tops[i]->Occupied, before[i] || expected.marked[i]) << "top " << i;
    }
    manager->ClearOccupied();
  }
}

TEST_F(TopControlTest, AWholeTurnFacesTheGoalAlongTheTableFromAnyHeadingEvenStraightBehind) {
  GameObject* go = GameObject::Create("Turner");
  go->transform()->SetPosition({1, 0.5f, 2});
  for (float heading : {0.0f, 37.0f, 180.0f, 271.0f}) {
    go->transform()->SetRotation(Quaternion::Euler(0, heading, 0));
    // Read after the rotation is set, so that `-ahead * 6` lies exactly behind for each heading.
    // There both ways round are equally long and the turn has no natural axis.
    const Vector3 ahead = go->transform()->forward();
    for (Vector3 along :
         {Vector3(3, 0, 4), Vector3(-5, 9, 0.5f), Vector3(0.001f, 0, -2), -ahead * 6, Vector3(-7, -3, -7)}) {
      SCOPED_TRACE("heading " + std::to_string(heading) + " towards " + std::to_string(along.x) + "," +
                   std::to_string(along.z));
      // A second's share of the turn rate is more than the whole turn.
      const Quaternion q = RB_AI::TurnTowards(*go->transform(), go->transform()->position() + along, 1);
      const Vector3 faced = q * Vector3::forward();
      // The height is dropped before normalizing: (-5, 9, 0.5) becomes about (-0.995, 0, 0.0995).
      const Vector3 want = Vector3(along.x, 0, along.z).Normalized();
      EXPECT_NEAR(faced.x, want.x, 1e-4f);
      EXPECT_NEAR(faced.y, 0, 1e-4f) << "a goal higher or lower never tilts a top";
      EXPECT_NEAR(faced.z, want.z, 1e-4f);
    }
  }
}

TEST_F(TopControlTest, AloneTheSearchFindsNothingAndTheTopHeadsForASpawnPoint) {
  auto* lone = MakeTop<RB_AI>("Lone", {0, 0.5f, 0});
  RunFrames(1);
  lone->CancelInvoke();
  lone->GetNearestTarget(lone->transform());
  EXPECT_FALSE(lone->Target);
  // Driving with no target makes the next frame pick a goal by itself; RandomTarget tells that it
  // is a spawn point and not a top.
  lone->AutoMove = true;
  RunFrames(1);
  ASSERT_TRUE(lone->Target);
  EXPECT_TRUE(lone->RandomTarget);
  bool isSpawn = false;
  for (const auto& s : manager->AISpawns) isSpawn = isSpawn || s.get() == lone->Target.get();
  EXPECT_TRUE(isSpawn);
}

TEST_F(TopControlTest, ReachingThreeUnitsFromASpawnPointSwitchesToTheNearestTop) {
  auto* hunter = MakeTop<RB_AI>("Hunter", {0, 0.5f, 0});
  auto* prey = MakeTop<RB_AI>("Prey", {-6, 0.5f, 0});
  GameObject* spawn = GameObject::Create("Spot");
  RunFrames(1);
  // Placed after the first frame and relative to the hunter, since that frame may have moved it.
  spawn->transform()->SetPosition(hunter->transform()->position() + Vector3(0, 0, 3));
  hunter->CancelInvoke();
  prey->CancelInvoke();
  // Frees the prey, which the hunter's first search may have marked; otherwise the switch would
  // find nobody.
  hunter->ResetTargets();
  hunter->Target = spawn->transform();
  hunter->RandomTarget = true;
  hunter->AutoMove = true;
  // A frame too short for a physics step: the distance is exactly 3.
  RunFrames(1, 0.001f);
  // The limit is inclusive: a distance of exactly 3 already counts as reached.
  EXPECT_FALSE(hunter->RandomTarget);
  EXPECT_EQ(hunter->Target.get(), prey->transform());
}

TEST_F(TopControlTest, ComputerTopTurnsTowardsItsGoalAndDrivesAtItsSpeed) {
  auto* ai = MakeTop<RB_AI>("Driver", {0, 0.5f, 0});
  GameObject* goal = GameObject::Create("Goal");
  goal->transform()->SetPosition({20, 3, 0});
  RunFrames(1);
  // A timed switch during the second of driving would replace the goal and draw a new speed.
  ai->CancelInvoke();
  EXPECT_TRUE(ai->isAI);
  EXPECT_GE(ai->CurrentSpeed, 3.0f);
  EXPECT_LE(ai->CurrentSpeed, 5.0f);
  ai->Target = goal->transform();
  ai->RandomTarget = false;
  ai->AutoMove = true;
  RunSeconds(1);
  // The goal lies along +x, which is heading 90. The top moves while it turns, hence the wide
  // tolerance.
  EXPECT_NEAR(Heading(ai->transform()), 90, 2.5f);
  Vector3 v = ai->GetComponent<Rigidbody>()->velocity();
  // Table friction takes its share during each step.
  EXPECT_NEAR(v.Magnitude(), ai->CurrentSpeed, 0.15f);
  // A goal above the table does not tilt the top.
  EXPECT_NEAR(ai->transform()->up().y, 1, 1e-4f);
}

TEST_F(TopControlTest, GoalSwitchingDrawsSpeedsEveryTwoSeconds) {
  auto* ai = MakeTop<RB_AI>("Switcher", {0, 0.5f, 0});
  MakeTop<RB_AI>("Other", {4, 0.5f, 0});
  RunFrames(1);
  // The timer is left running here because it is what is being tested.
  EXPECT_TRUE(ai->IsInvoking("SwitchTarget"));
  EXPECT_TRUE(ai->Target) << "the first switch runs at once";
  std::vector<float> speeds;
  for (int i = 0; i < 5; ++i) {
    // One period per sample, so a new draw falls between two readings.
    RunSeconds(2);
    speeds.push_back(ai->CurrentSpeed);
    EXPECT_GE(ai->CurrentSpeed, 3.0f);
    EXPECT_LE(ai->CurrentSpeed, 5.0f);
  }
  std::sort(speeds.begin(), speeds.end());
  // After sorting, first below last means that at least two samples differ; a speed drawn only
  // once would make all five equal.
  EXPECT_LT(speeds.front(), speeds.back());
}

struct DragCase {
  const char* name;
  // Drag direction: positive dx is right and positive dy is ahead, so (100, 100) means heading 45.
  float dx, dy;
  float heading;  // -1: unchanged
  // GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
  friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class DragHeadings : public TopControlTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragHeadings, TurnTheTopToTheDragDirection) {
  const DragCase c = GetParam();
  GameObject* panel = GameObject::Create("Panel");
  PlayerEvent* events = panel->AddComponent<PlayerEvent>();
  auto* player = MakeTop<RB_Player>("Player", {0, 0.5f, 0});
  // Set before the first frame, after which the panel must know the player; DoRotate turns
  // whatever Player_t refers to.
  player->p_event = events;
  RunFrames(1);
  ASSERT_EQ(events->Player_t.get(), player->transform());
  // No case expects 30 as its new heading, so a drag that leaves the top alone can be told from
  // one that turns it.
  player->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
  events->DoRotate({c.dx, c.dy, 0});
  EXPECT_NEAR(Heading(player->transform()), c.heading < 0 ? 30 : c.heading, 0.01f);
}

// The slightly slanted case is 180 + atan(40 / 300), or 187.5946 degrees. A purely sideways drag
// has dy 0 and turns nothing.
INSTANTIATE_TEST_SUITE_P(Cases, DragHeadings,
                         ::testing::Values(DragCase{"Ahead", 0, 100, 0}, DragCase{"Back", 0, -100, 180},
                                           DragCase{"AheadRight", 100, 100, 45}, DragCase{"BackRight", 100, -100, 135},
                                           DragCase{"BackLeft", -100, -100, 225}, DragCase{"AheadLeft", -100, 100, 315},
                                           DragCase{"BackALittleLeft", -40, -300, 180 + 7.5946f},
                                           DragCase{"SidewaysRightLeavesIt", 100, 0, -1},
                                           DragCase{"SidewaysLeftLeavesIt", -100, 0, -1}),
                         CaseName());

TEST_F(TopControlTest, DraggingOnTheTouchPanelSteersThePlayerAndAfterTheMatchOnlyTurnsIt) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* panel = GameObject::Create("TouchPanel");
  panel->transform()->SetParent(canvas->transform(), false);
  panel->AddComponent<RectTransform>()->StretchToParent();
  panel->AddComponent<Image>()->color = Color::clear();
  PlayerEvent* events = panel->AddComponent<PlayerEvent>();
  auto* player = MakeTop<RB_Player>("Player", {0, 0.5f, 0});
  player->p_event = events;
  RunFrames(1);
  manager->AddToAI(player);
  player->AutoMove = true;
  // Down and to the left of where the finger went down.
  UITest::Drag({270, 300}, {170, 600});
  RunFrames(12);
  // Screen y grows downwards, so this drag points back and to the left: between 180 (back) and 270
  // (left).
  float heading = Heading(player->transform());
  EXPECT_GT(heading, 180);
  EXPECT_LT(heading, 270);
  RunSeconds(0.5f);
  Vector3 v = player->GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(v.Magnitude(), 5, 0.15f);
  EXPECT_LT(v.z, 0);
  EXPECT_LT(v.x, 0);

  manager->GameWin();
  RunFrames(2);
  EXPECT_TRUE(player->GetComponent<Rigidbody>()->isKinematic());
  Vector3 at = player->transform()->position();
  UITest::Drag({270, 600}, {270, 300});
  RunFrames(12);
  EXPECT_NEAR(Heading(player->transform()), 0, 0.01f);
  RunSeconds(0.5f);
  // At the earlier speed of 5, half a second would have carried the top 2.5 units; now it turns on
  // the spot.
  EXPECT_NEAR(Vector3::Distance(player->transform()->position(), at), 0, 1e-4f);
}

}  // namespace
