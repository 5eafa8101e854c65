// One Hundred Bullets from the store in the kit game: bought through the real store, it
// doubles the controlled top's gun rate for the next level, once, and a shield's fresh top
// keeps it.
#include <gtest/gtest.h>

#include "arena/PaintballGun.h"
#include "kit/TMK_GameController.h"
#include "kit/TMK_StoreManager.h"
#include "platform/engine/Random.h"
#include "tests/scenes/GamePlayFixture.h"

namespace {

class StoreItemsInPlayTest : public GamePlayFixture {
 protected:
  static float GunPeriod() {
    return Controller()->MainPlayer->GetComponentInChildren<PaintballGun>()->firePeriod;
  }
  // Level 2: a hole in the middle, straight ahead of the start.
  void PlayLevelTwo() { PlayLevel(2); }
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
