// The arena playing itself (--autoplay) through the real MainMenu scene.
#include <gtest/gtest.h>

#include "arena/AutoPlayer.h"
#include "arena/RB_AIManager.h"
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

}  // namespace
