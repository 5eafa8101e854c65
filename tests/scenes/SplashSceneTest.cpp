#include <gtest/gtest.h>

#include <vector>

#include "core/TMKSettings.h"
#include "kit/TMK_MainMenu.h"
#include "kit/TMK_NotificationManager.h"
#include "kit/TMK_SFXController.h"
#include "kit/TMK_SplashScreen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/ui/ScreenFader.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

using SplashSceneTest = ScreensFixture;

// Index 0 is unlocked and the rest are locked, so three players give true, false, false. The count
// must be at least 1, because list[0] is written unchecked.
std::vector<bool> FirstRunList() {
  std::vector<bool> list(static_cast<std::size_t>(TMKSettings::GetTotalPlayers()), false);
  list[0] = true;
  return list;
}

TEST_F(SplashSceneTest, FirstRunPreparesAndSavesTheUnlockListThenMovesOnToTheMenu) {
  ASSERT_GE(TMKSettings::GetTotalPlayers(), 2);
  Load("SplashScreen");
  // Saved on the first frame, before the menu is ever shown.
  EXPECT_EQ(SaveData::Instance->isPlayerUnlocked, FirstRunList());
  EXPECT_EQ(StoredRecord().isPlayerUnlocked, FirstRunList());
  EXPECT_TRUE(GameManager::Instance().IsSFXControllerAvailable());

  RunSeconds(1.0f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "SplashScreen");
  // The wait and the fade over it: the menu is in 1.5 s after launch.
  ASSERT_TRUE(RunUntilScene("MainMenu", 0.6f));
  EXPECT_EQ(GameManager::Instance().SessionStartScene, Scenes::SplashScreen);
  // The persistent objects came along.
  EXPECT_TRUE(TMK_SFXController::Instance());
  EXPECT_TRUE(Pursewise::Instance());
  EXPECT_TRUE(TMK_NotificationManager::Instance);
}

// A tap in the first half second is taken for an accident; later, one tap skips the wait
// and the menu is in after the half-second fade.
TEST_F(SplashSceneTest, ATapAfterTheFirstHalfSecondSkipsToTheMenu) {
  struct Case {
    float tapAt;
    bool skips;
  };
  for (const Case c : {Case{0.2f, false}, Case{0.6f, true}}) {
    SCOPED_TRACE(c.tapAt);
    Engine::Get().Reset();
    Load("SplashScreen");
    RunSeconds(c.tapAt);
    ASSERT_TRUE(Click("SplashCanvas/SkipArea"));
    const bool inSoon = RunUntilScene("MainMenu", 0.6f);
    EXPECT_EQ(inSoon, c.skips);
    if (!c.skips) {
      EXPECT_TRUE(RunUntilScene("MainMenu", 1.0f)) << "the wait still ends the splash";
    }
  }
}

// A player who taps PLAY as soon as the menu shows, while it is still fading in from the
// splash, starts play with that tap.
TEST_F(SplashSceneTest, TheFirstTapOnTheMenuAsItFadesInActs) {
  Load("SplashScreen");
  ASSERT_TRUE(RunUntilScene("MainMenu", 2.0f));
  RunFrames(3);
  ASSERT_TRUE(ScreenFader::Instance()->IsBusy()) << "still fading in";
  ASSERT_TRUE(Click("MenuCanvas/MainMenu/PlayButton"));
  ASSERT_TRUE(FindObjectOfType<TMK_MainMenu>());
  EXPECT_TRUE(FindObjectOfType<TMK_MainMenu>()->StartLoadNextScene);
  EXPECT_TRUE(RunUntilScene("LevelSelection", 2.0f));
}

TEST_F(SplashSceneTest, StoredUnlockListsGrowToThePlayerCountAndLongerOnesAreCutAtLoad) {
  const int players = TMKSettings::GetTotalPlayers();
  struct Case {
    std::vector<bool> stored;
    std::vector<bool> expected;
  };
  std::vector<bool> shortList{true, true};
  std::vector<bool> grown = shortList;
  grown.resize(static_cast<std::size_t>(players), false);
  // Flags past the last player unlock nothing; the load drops them (with a warning).
  std::vector<bool> longList(static_cast<std::size_t>(players + 2), false);
  longList[3] = true;
  std::vector<bool> cut(longList.begin(), longList.begin() + players);
  const Case cases[] = {{shortList, grown}, {longList, cut}};
  for (const Case& c : cases) {
    Engine::Get().Reset();  // the next launch
    StoreProgress([&](SaveData& d) { d.isPlayerUnlocked = c.stored; });
    Load("SplashScreen");
    EXPECT_EQ(SaveData::Instance->isPlayerUnlocked, c.expected);
    EXPECT_EQ(StoredRecord().isPlayerUnlocked, c.expected);
  }
}

TEST_F(SplashSceneTest, LaterCopiesOfTheRunObjectsRemoveThemselves) {
  Load("SplashScreen");
  // Raw addresses are kept so that the later comparisons prove identity: an equal-looking
  // replacement object would fail them.
  TMK_SFXController* sound = TMK_SFXController::Instance().get();
  Pursewise* facade = Pursewise::Instance();
  TMK_NotificationManager* notices = TMK_NotificationManager::Instance.get();
  ASSERT_TRUE(RunUntilScene("MainMenu", 5.0f));
  RunFrames(2);
  EXPECT_EQ(TMK_SFXController::Instance().get(), sound);
  EXPECT_EQ(Pursewise::Instance(), facade);
  EXPECT_EQ(TMK_NotificationManager::Instance.get(), notices);
  EXPECT_EQ(World::Get().FindObjectsOfType<TMK_SFXController>().size(), 1u);
  EXPECT_EQ(World::Get().FindObjectsOfType<Pursewise>().size(), 1u);
  EXPECT_EQ(World::Get().FindObjectsOfType<TMK_NotificationManager>().size(), 1u);
}

}  // namespace
