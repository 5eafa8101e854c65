#include <gtest/gtest.h>

#include <vector>

#include "core/TMKSettings.h"
#include "kit/TMK_NotificationManager.h"
#include "kit/TMK_SFXController.h"
#include "kit/TMK_SplashScreen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

using SplashSceneTest = ScreensFixture;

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

  RunSeconds(2.0f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "SplashScreen");
  ASSERT_TRUE(RunUntilScene("MainMenu", 2.0f));
  EXPECT_EQ(GameManager::Instance().SessionStartScene, Scenes::SplashScreen);
  // The persistent objects came along.
  EXPECT_TRUE(TMK_SFXController::Instance());
  EXPECT_TRUE(Pursewise::Instance());
  EXPECT_TRUE(TMK_NotificationManager::Instance);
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
