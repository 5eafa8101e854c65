// The ghost of a Top trials level's best win: kept on a win, driven alongside on the next try
// with the time against it at each objective, bodiless, switched off in the settings, and
// dropped quietly when it comes from another version.
#include <gtest/gtest.h>

#include <regex>

#include "platform/device/DeviceInfo.h"
#include "platform/device/RunReplay.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Toggle.h"
#include "tests/scenes/GamePlayFixture.h"
#include "trials/GhostRun.h"
#include "trials/KitGhost.h"

namespace {
class GhostTest : public GamePlayFixture {
 protected:
  // Level 1 from its brief: the tutorial's three instructions (only until they were once
  // finished), then its gates, until decided.
  TMK_GameController* PlayLevelOne(const std::function<void(TMK_GameController&)>& eachStep = {}) {
    Load("GamePlay");
    TMK_GameController* c = Controller();
    EXPECT_TRUE(c && Click(kGame + "LevelBrief/Card/CloseBriefButton"));
    for (int i = 1; i <= 3; ++i) {
      const std::string instruction = kGame + "TutorialPanel/Instruction" + std::to_string(i);
      if (!RunUntilShown(instruction, 2)) break;
      EXPECT_TRUE(Click(instruction + "/OkButton"));
    }
    for (int step = 0; step < 60 * 40 && !c->IsDecided(); step += 6) {
      const auto* objective = c->CurrentObjective();
      if (!objective || !c->MainPlayer) break;
      if (eachStep) eachStep(*c);
      SteerTowards(*c->MainPlayer->transform(), objective->ObjectiveMarker->transform()->position());
    }
    EXPECT_TRUE(c->IsWon());
    return c;
  }
  static KitGhost* Keeper() { return FindObjectOfType<KitGhost>(); }
  static GameObject* GhostTop() {
    KitGhost* k = Keeper();
    return k ? k->Ghost.get() : nullptr;
  }
};

TEST_F(GhostTest, APathReadsBackAndIsFollowedBetweenItsSamples) {
  GhostRun run;
  run.gameVersion = "1.0.0";
  run.seconds = 12.5f;
  run.objectiveTimes = {0.5f, 7.25f};
  run.path = {{0, 0, 0, 170}, {1, 2, -4, -170}, {2, 2, -4, -170}};
  const GhostRun::Pose mid = run.At(0.5f);
  EXPECT_FLOAT_EQ(mid.x, 1);
  EXPECT_FLOAT_EQ(mid.z, -2);
  EXPECT_FLOAT_EQ(mid.heading, 180) << "turned the short way round, through 180";
  EXPECT_FLOAT_EQ(run.At(9).x, 2) << "after the end it waits where it finished";
  std::optional<GhostRun> back = GhostRun::Parse(run.ToJson(), "1.0.0");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->seconds, 12.5f);
  EXPECT_EQ(back->objectiveTimes, run.objectiveTimes);
  ASSERT_EQ(back->path.size(), 3u);
  EXPECT_EQ(back->path[1].heading, -170);
  // Another version's best, and ones that do not read, are dropped.
  EXPECT_FALSE(GhostRun::Parse(run.ToJson(), "1.1.0"));
  for (const char* damaged :
       {"", "[]", "{\"format\":1}", "{\"format\":2,\"game\":\"1.0.0\"}",
        "{\"format\":1,\"game\":\"1.0.0\",\"seconds\":3,\"objectives\":[],\"path\":[[1,2,3]]}",
        "{\"format\":1,\"game\":\"1.0.0\",\"seconds\":3,\"objectives\":[],\"path\":[[2,0,0,0],[1,0,0,0]]}"}) {
    EXPECT_FALSE(GhostRun::Parse(damaged, "1.0.0")) << damaged;
  }
}

TEST_F(GhostTest, AWinIsKeptWithItsReplayAndDrivesAlongsideTheNextTry) {
  // The run's replay, as the game records it.
  const std::string recording = dataDir + "/run.replay";
  ASSERT_TRUE(TextFile::Write(recording, "{\"replay\":\"spintops\"}\n"));
  RunReplay::SetPath(recording);
  EXPECT_FALSE(GhostTop() && GhostTop()->activeSelf());
  TMK_GameController* first =
      PlayLevelOne([](TMK_GameController&) { EXPECT_FALSE(GhostTop()->activeSelf()) << "no best yet: no ghost"; });
  ASSERT_TRUE(first && first->IsWon());
  const float won = Keeper()->Elapsed();
  RunFrames(2);
  std::optional<GhostRun> best = GhostRun::Load(1);
  ASSERT_TRUE(best);
  EXPECT_NEAR(best->seconds, won, 0.05f);
  EXPECT_EQ(best->objectiveTimes.size(), static_cast<std::size_t>(first->TotalObjectives));
  EXPECT_GT(best->path.size(), 20u);
  EXPECT_EQ(TextFile::Read(GhostRun::ReplayPathFor(1)), TextFile::Read(recording)) << "the run it came from";

  // The next try: the ghost drives the best path, with no body; the splits show.
  int seen = 0;
  bool split = false;
  PlayLevelOne([&](TMK_GameController& c) {
    GameObject* ghost = GhostTop();
    ASSERT_NE(ghost, nullptr);
    if (!c.MainPlayer->activeInHierarchy()) return;
    ASSERT_TRUE(ghost->activeSelf());
    EXPECT_TRUE(ghost->GetComponentsInChildren<Rigidbody>(true).empty());
    EXPECT_TRUE(ghost->GetComponentsInChildren<Collider>(true).empty());
    const GhostRun::Pose pose = best->At(Keeper()->Elapsed());
    EXPECT_NEAR(ghost->transform()->position().x, pose.x, 1e-3f);
    EXPECT_NEAR(ghost->transform()->position().z, pose.z, 1e-3f);
    ++seen;
    if (Shown(kGame + "GhostSplit")) {
      split = true;
      EXPECT_TRUE(std::regex_match(TextOf(kGame + "GhostSplit"), std::regex("[+-][0-9]+\\.[0-9] s")))
          << TextOf(kGame + "GhostSplit");
    }
  });
  EXPECT_GT(seen, 10);
  EXPECT_TRUE(split) << "the time against the best at an objective";
  // Only a faster win takes the best's place.
  EXPECT_NEAR(GhostRun::Load(1)->seconds, std::min(best->seconds, Keeper()->Elapsed()), 1e-4f);
  RunFrames(2);
  EXPECT_FALSE(GhostTop()->activeSelf()) << "gone once the level is decided";
  RunReplay::SetPath("");
}

TEST_F(GhostTest, TheSettingHidesTheGhostAndAnOlderVersionsBestIsDropped) {
  GhostRun older;
  older.gameVersion = "0.9.0";
  older.seconds = 0.5f;  // unbeatable, were it kept
  older.objectiveTimes = {0.1f, 0.2f, 0.3f};
  older.path = {{0, 0, 0, 0}, {1, 1, 1, 0}};
  ASSERT_TRUE(older.Store(1));
  PlayLevelOne([](TMK_GameController&) { EXPECT_FALSE(GhostTop()->activeSelf()); });
  RunFrames(2);
  std::optional<GhostRun> best = GhostRun::Load(1);
  ASSERT_TRUE(best) << "the older best gave way to this win";
  EXPECT_EQ(best->gameVersion, DeviceInfo::ApplicationVersion());

  KitGhost::SetShown(false);
  PlayLevelOne([](TMK_GameController&) { EXPECT_FALSE(GhostTop()->activeSelf()) << "switched off"; });
  EXPECT_FALSE(KitGhost::Shown());
  // The settings panel's switch shows it is off, and turns it back on.
  Load("GamePlay");
  Controller()->OpenSettings();
  RunFrames(2);
  Toggle* toggle = GameObject::Find(kGame + "SettingsScreen/Card/GhostToggleRow/GhostToggle")->GetComponent<Toggle>();
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->isOn());
  ASSERT_TRUE(Click(kGame + "SettingsScreen/Card/GhostToggleRow/GhostToggle"));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(KitGhost::Shown());
}
}  // namespace
