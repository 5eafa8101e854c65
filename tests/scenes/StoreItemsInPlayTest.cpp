// Store items in the kit game: One Hundred Bullets bought through the real store doubles
// the controlled top's gun rate for the next level, once, and a shield's fresh top keeps it.
// Bought items are progress: they live in the save, go with the main menu's reset, and are
// never granted by the preferences (where an older build kept them, and from where they
// move once).
#include <gtest/gtest.h>

#include "arena/PaintballGun.h"
#include "kit/ExtraTime.h"
#include "kit/StoreCatalogue.h"
#include "kit/TMK_GameController.h"
#include "kit/TMK_StoreManager.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "tests/scenes/GamePlayFixture.h"
#include "tests/support/OlderBuildFiles.h"

namespace {

class StoreItemsInPlayTest : public GamePlayFixture {
 protected:
  static float GunPeriod() { return Controller()->MainPlayer->GetComponentInChildren<PaintballGun>()->firePeriod; }
  // Level 2: a hole in the middle, straight ahead of the start.
  void PlayLevelTwo() { PlayLevel(2); }
  // A later run of the game on the same device.
  static void Restart() { Engine::Get().Reset(); }
  static std::string OwnedLabel(int item) {
    GameObject* label = GameObject::Find("Store/StorePanel/Card/Item" + std::to_string(item) + "/Owned");
    return label ? label->GetComponent<Text>()->text : "<none>";
  }
  // What the store's cards say the player holds, Shield (card 1) and Extra Time (card 2).
  void ExpectStoreShows(const std::string& shields, const std::string& extraTime) {
    TMK_StoreManager::Instance->OpenStore(false);
    RunFrames(1);
    EXPECT_EQ(OwnedLabel(1), shields);
    EXPECT_EQ(OwnedLabel(2), extraTime);
    TMK_StoreManager::Instance->CloseStore();
    RunFrames(1);
  }
  // Level 1 runs on a 90 s clock; Extra Time adds to it.
  static constexpr int kLevelOneTime = 90;
};

TEST_F(StoreItemsInPlayTest, RapidFireIsTakenOnceAtTheNextLevelAndOutlivesAShieldedFall) {
  StoreProgress([](SaveData& d) { d.Coins = 1000; });
  Load("LevelSelection");
  Buy({StoreCatalogue::kBullets, StoreCatalogue::kShield});
  ASSERT_EQ(TMK_StoreManager::OwnedCount(StoreCatalogue::kBullets), 1);
  PlayLevelTwo();
  EXPECT_FLOAT_EQ(GunPeriod(), PaintballGun::kFirePeriod / 2);
  EXPECT_EQ(TMK_StoreManager::OwnedCount(StoreCatalogue::kBullets), 0);

  // The top drives into the hole; the shield's fresh top fires just as fast.
  ASSERT_TRUE(Click("GamePlayCanvas/LevelBrief/Card/CloseBriefButton"));
  GameObject* first = Controller()->MainPlayer.get();
  for (int i = 0; i < 8 * 60 && Controller()->MainPlayer.get() == first; ++i) RunFrames(1);
  ASSERT_NE(Controller()->MainPlayer.get(), first);
  RunFrames(2);
  EXPECT_FLOAT_EQ(GunPeriod(), PaintballGun::kFirePeriod / 2);

  // The next level without one fires at the usual rate.
  PlayLevelTwo();
  EXPECT_FLOAT_EQ(GunPeriod(), PaintballGun::kFirePeriod);
}

TEST_F(StoreItemsInPlayTest, ItemsInAnOlderBuildsPreferencesMoveIntoTheSaveOnce) {
  PlaceOlderBuildFiles(dataDir);
  Load("MainMenu");
  ExpectStoreShows("x1", "x2");
  EXPECT_FALSE(Preferences::HasKey("StoreItem.extra_time"));
  EXPECT_EQ(StoredRecord().ItemCount(std::string(StoreCatalogue::kExtraTime)), 2);

  PlayLevel(1);
  EXPECT_EQ(Controller()->LevelTime, kLevelOneTime + ExtraTime::kSeconds);
  // The next run finds one left, not the two the preferences once held.
  Restart();
  Load("MainMenu");
  ExpectStoreShows("x1", "x1");
  PlayLevel(1);
  EXPECT_EQ(Controller()->LevelTime, kLevelOneTime + ExtraTime::kSeconds);
  PlayLevel(1);
  EXPECT_EQ(Controller()->LevelTime, kLevelOneTime);
}

TEST_F(StoreItemsInPlayTest, TheMainMenusResetTakesTheBoughtItemsWithTheRest) {
  StoreProgress([](SaveData& d) { d.Coins = 1000; });
  Load("MainMenu");
  TMK_StoreManager::Instance->OpenStore(false);
  RunFrames(1);
  for (const char* card : {"Item1", "Item2"}) {
    ASSERT_TRUE(Click(std::string("Store/StorePanel/Card/") + card));
    ASSERT_TRUE(Click("Store/StorePanel/PurchasePrompt/Card/PurchaseButton"));
  }
  TMK_StoreManager::Instance->CloseStore();
  RunFrames(1);
  ASSERT_EQ(StoredRecord().ItemCount(std::string(StoreCatalogue::kShield)), 1);

  const std::string menu = "MenuCanvas/MainMenu/";
  ASSERT_TRUE(Click(menu + "ResetButton"));
  ASSERT_TRUE(Click(menu + "ResetScreen/Card/ConfirmButton"));
  EXPECT_TRUE(StoredRecord().StoreItems.empty());
  ExpectStoreShows("", "");
  PlayLevel(1);
  EXPECT_EQ(Controller()->LevelTime, kLevelOneTime);
  Restart();
  Load("MainMenu");
  ExpectStoreShows("", "");
}

TEST_F(StoreItemsInPlayTest, ItemsTypedIntoThePreferencesGrantNothing) {
  StoreProgress([](SaveData& d) { d.Coins = 10; });
  ASSERT_TRUE(TextFile::Write(dataDir + "/preferences.json", R"({"StoreItem.extra_time": 99, "StoreItem.shield": 5})"));
  Preferences::Reload();
  Load("MainMenu");
  ExpectStoreShows("", "");
  PlayLevel(1);
  EXPECT_EQ(Controller()->LevelTime, kLevelOneTime);
  EXPECT_FALSE(Shown(kGame + "LevelBrief/Card/ExtraTime"));
}

}  // namespace
