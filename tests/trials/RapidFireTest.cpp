// One Hundred Bullets from the store: the controlled top's real gun fires twice as many
// balls for one bought item, and a fresh top keeps the fallen one's rate.
#include "trials/RapidFire.h"

#include <gtest/gtest.h>

#include <string>

#include "arena/PaintballGun.h"
#include "core/SaveData.h"
#include "kit/StoreCatalogue.h"
#include "kit/TMK_StoreManager.h"
#include "platform/engine/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

class RapidFireTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    SaveData::Instance = std::make_unique<SaveData>();
  }
  // A top with its gun on a child, as the scene builds it; every ball it fires is counted.
  GameObject* Top(const std::string& name, int* shots) {
    GameObject* top = GameObject::Create(name);
    GameObject* muzzle = GameObject::Create(name + "Gun");
    muzzle->transform()->SetParent(top->transform(), false);
    PaintballGun* gun = muzzle->AddComponent<PaintballGun>();
    gun->BulletPrefab = [shots] {
      ++*shots;
      return GameObject::Create("Ball");
    };
    gun->isFiring = true;
    return top;
  }
  static float Period(GameObject* top) { return top->GetComponentInChildren<PaintballGun>()->firePeriod; }
  static void Store(int bullets) {
    for (int i = 0; i < bullets; ++i) SaveData::Instance->AddItem(std::string(StoreCatalogue::kBullets));
  }
};

TEST_F(RapidFireTest, OneBoughtItemDoublesTheGunsRateAndIsUsedUp) {
  int rapidShots = 0, usualShots = 0;
  GameObject* rapid = Top("Rapid", &rapidShots);
  GameObject* usual = Top("Usual", &usualShots);
  Store(1);
  EXPECT_TRUE(RapidFire::GiveStored(rapid));
  EXPECT_EQ(TMK_StoreManager::OwnedCount(StoreCatalogue::kBullets), 0);
  EXPECT_FALSE(RapidFire::GiveStored(usual)) << "none left";
  EXPECT_FLOAT_EQ(Period(rapid), PaintballGun::kFirePeriod / RapidFire::kFactor);
  EXPECT_FLOAT_EQ(Period(usual), PaintballGun::kFirePeriod);

  RunSeconds(6);
  // Twelve balls against twenty-four, give or take the one each fires on its first frame.
  EXPECT_NEAR(usualShots, 12, 1);
  EXPECT_NEAR(rapidShots, 2 * usualShots, 2);
}

TEST_F(RapidFireTest, ATopWithoutAGunLeavesTheItemForLater) {
  Store(1);
  EXPECT_FALSE(RapidFire::GiveStored(GameObject::Create("Unarmed")));
  EXPECT_FALSE(RapidFire::GiveStored(nullptr));
  EXPECT_EQ(TMK_StoreManager::OwnedCount(StoreCatalogue::kBullets), 1);
}

TEST_F(RapidFireTest, AFreshTopFiresAtTheFallenTopsRate) {
  int shots = 0;
  GameObject* fallen = Top("Fallen", &shots);
  Store(1);
  ASSERT_TRUE(RapidFire::GiveStored(fallen));
  GameObject* fresh = Top("Fresh", &shots);
  RapidFire::CarryOver(fallen, fresh);
  EXPECT_FLOAT_EQ(Period(fresh), PaintballGun::kFirePeriod / RapidFire::kFactor);

  // From a top without a gun (or none), the fresh one fires at the usual rate.
  GameObject* another = Top("Another", &shots);
  another->GetComponentInChildren<PaintballGun>()->firePeriod = 0.1f;
  RapidFire::CarryOver(GameObject::Create("Unarmed"), another);
  EXPECT_FLOAT_EQ(Period(another), PaintballGun::kFirePeriod);
  another->GetComponentInChildren<PaintballGun>()->firePeriod = 0.1f;
  RapidFire::CarryOver(nullptr, another);
  EXPECT_FLOAT_EQ(Period(another), PaintballGun::kFirePeriod);
}

}  // namespace
