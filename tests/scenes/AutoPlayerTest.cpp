// The arena playing itself (--autoplay) through the real MainMenu scene.
#include <gtest/gtest.h>

#include "arena/AutoPlayer.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Player.h"
#include "kit/TMK_MainMenu.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/Physics.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

class AutoPlayerTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    Random::SetFixedSeed(1u);
  }
  static bool MatchShown() {
    RB_AIManager* m = RB_AIManager::Instance();
    return m && m->GPCanvas && m->GPCanvas->activeSelf();
  }
};

// A press that lands on a panel lying over the start button is lost; the autoplay presses
// again once the way is clear instead of waiting for a match that never began.
TEST_F(AutoPlayerTest, AStartPressLostUnderAnOpenPanelIsMadeAgain) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
  RunFrames(2);
  auto* menu = FindObjectOfType<TMK_MainMenu>();
  ASSERT_NE(menu, nullptr);
  menu->OpenSettingsScreen();
  AutoPlayer::Create(1);
  Log::Capture log;
  RunSeconds(AutoPlayer::kMenuPause + 1.5f);
  EXPECT_FALSE(MatchShown());
  EXPECT_EQ(log.Count(Log::Level::Info, "Desktop host: ClickStartGameBtn"), 0);

  menu->CloseSettingsScreen();
  RunSeconds(AutoPlayer::kRetryPause + 0.2f);
  EXPECT_TRUE(MatchShown());
  EXPECT_EQ(log.Count(Log::Level::Info, "Desktop host: ClickStartGameBtn"), 1);
  // Pressed once more only while the match had not begun: one start, one registered top.
  RunSeconds(2);
  EXPECT_EQ(log.Count(Log::Level::Info, "Desktop host: ClickStartGameBtn"), 1);
  EXPECT_GE(RB_AIManager::Instance()->RB_AIs.size(), 2u);
}

// A top nobody steers still spins 5 s after the release: it starts with the longest clear run
// across the table, whichever rivals come at it. A few seeds stand in for the measured share
// (scripts/autoplay-stats.sh idle).
TEST_F(AutoPlayerTest, AnUnsteeredTopStillSpinsFiveSecondsAfterTheRelease) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random::SetFixedSeed(seed);
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    RunFrames(2);
    AutoPlayer* player = AutoPlayer::Create(std::nullopt, AutoPlayer::Skill::Idle);
    auto released = [] {
      RB_AIManager* m = RB_AIManager::Instance();
      if (!m) return false;
      for (const auto& top : m->RB_AIs) {
        if (top && dynamic_cast<RB_Player*>(top.get()) && top->AutoMove) return true;
      }
      return false;
    };
    for (int frame = 0; frame < 60 * 12 && !released(); ++frame) RunFrames(1);
    ASSERT_TRUE(released());
    RunSeconds(5);
    EXPECT_EQ(RB_AIManager::Instance()->CurrentState, GameState::None);
    Destroy(player->gameObject());
    RunFrames(1);
  }
}

}  // namespace
