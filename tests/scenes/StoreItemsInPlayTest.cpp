// One Hundred Bullets from the store in the kit game: bought through the real store, it
// doubles the controlled top's gun rate for the next level, once, and a shield's fresh top
// keeps it.
#include <gtest/gtest.h>

#include "arena/PaintballGun.h"
#include "kit/TMK_GameController.h"
#include "kit/TMK_StoreManager.h"
#include "platform/engine/Random.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

class StoreItemsInPlayTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    Random::SetFixedSeed(1u);
  }
  void TearDown() override {
    ScreensFixture::TearDown();
    Random::SetFixedSeed(std::nullopt);
  }
  static TMK_GameController* Controller() {
    return GameObject::FindWithTag("GameController")->GetComponent<TMK_GameController>();
  }
  static float GunPeriod() {
    return Controller()->MainPlayer->GetComponentInChildren<PaintballGun>()->firePeriod;
  }
  // Buys items by identifier through the store, as its cards and confirmation do.
  static void Buy(const std::vector<const char*>& identifiers) {
    TMK_StoreManager& store = *TMK_StoreManager::Instance;
    for (const char* id : identifiers) {
      for (int i = 0; i < static_cast<int>(store.VirtualItems.size()); ++i) {
        if (store.VirtualItems[static_cast<std::size_t>(i)].Identifier != id) continue;
        store.QueuePurchaseVirtualItem(i);
        store.ConfirmItemPurchase(TMK_StoreManager::kPurchaseLabel);
      }
    }
  }
  // Level 2: a hole in the middle, straight ahead of the start.
  void PlayLevelTwo() {
    GameManager::Instance().SessionStartScene = Scenes::LevelSelection;
    GameManager::Instance().CurrentLevel = 2;
    Load("GamePlay");
  }
};

TEST_F(StoreItemsInPlayTest, RapidFireIsTakenOnceAtTheNextLevelAndOutlivesAShieldedFall) {
  StoreProgress([](SaveData& d) { d.Coins = 1000; });
  Load("LevelSelection");
  Buy({TMK_StoreManager::kBulletsIdentifier, TMK_StoreManager::kShieldIdentifier});
  ASSERT_EQ(TMK_StoreManager::OwnedCount(TMK_StoreManager::kBulletsIdentifier), 1);
  PlayLevelTwo();
  EXPECT_FLOAT_EQ(GunPeriod(), PaintballGun::kFirePeriod / 2);
  EXPECT_EQ(TMK_StoreManager::OwnedCount(TMK_StoreManager::kBulletsIdentifier), 0);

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

}  // namespace
