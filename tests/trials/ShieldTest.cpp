// A Shield from the store on the real Bullet world: a kit top falling into a knock-out zone
// is brought back where it started when the player holds one, and loses the level (with the
// reason of the zone) when not; the fresh top then takes the fallen one's place.
#include "trials/Shield.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "arena/PaintballGun.h"
#include "arena/Pockets.h"
#include "kit/StoreCatalogue.h"
#include "kit/TMK_StoreManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/kit/GameControllerFixture.h"
#include "trials/KitTop.h"

namespace {

class ShieldTest : public GameControllerTest {
 protected:
  void SetUp() override {
    GameControllerTest::SetUp();
    Build(1);
    controller->EnableBriefing = false;
    StartLevel();
  }
  static void StoreShields(int count) {
    for (int i = 0; i < count; ++i) SaveData::Instance->AddItem(std::string(StoreCatalogue::kShield));
  }
  static int Shields() { return TMK_StoreManager::OwnedCount(StoreCatalogue::kShield); }
  // A knock-out zone under the start: a hole in the table, or the ground past its edge.
  static void Zone(bool hole) {
    GameObject* zone = GameObject::Create(hole ? std::string(kHolePocketName) + "0" : "Abyss");
    zone->SetTag("Out");
    zone->transform()->SetPosition({0, -0.5f, 0});
    zone->AddComponent<BoxCollider>()->SetSize({8, 1, 8});
  }
  // A kit top standing above the zone, as the scene builds one.
  static KitTop* Top(Vector3 at, Quaternion facing) {
    World::AwakeBatch batch;
    GameObject* go = GameObject::Create("Top");
    go->SetTag("RB");
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(facing);
    go->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    go->AddComponent<CylinderCollider>();
    return go->AddComponent<KitTop>();
  }
  static GameObject* Armed(const std::string& name, float period) {
    GameObject* top = GameObject::Create(name);
    GameObject* muzzle = GameObject::Create(name + "Gun");
    muzzle->transform()->SetParent(top->transform(), false);
    muzzle->AddComponent<PaintballGun>()->firePeriod = period;
    return top;
  }
};

TEST_F(ShieldTest, AFallIsTakenByAShieldOrLosesTheLevelForItsZone) {
  struct Case {
    const char* name;
    bool hole;
    int shields;
    bool canRespawn;
    bool brought;  // back at its start, the level still open
    int reason;    // of the loss otherwise
  };
  const Case cases[] = {
      {"a shield takes a fall into a hole", true, 1, true, true, -1},
      {"a shield takes a fall off the edge", false, 2, true, true, -1},
      {"into a hole without a shield", true, 0, true, false, KitTop::kFellIntoPocket},
      {"off the edge without a shield", false, 0, true, false, KitTop::kFellOffEdge},
      {"a top nobody brings back keeps the shield", true, 1, false, false, KitTop::kFellIntoPocket},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TearDown();
    SetUp();
    Zone(k.hole);
    StoreShields(k.shields);
    const Vector3 start{1, 2, -1};
    const Quaternion facing = Quaternion::Euler(0, 30, 0);
    KitTop* top = Top(start, facing);
    int respawns = 0;
    std::optional<Vector3> at;
    std::optional<Quaternion> turned;
    if (k.canRespawn) {
      top->Respawn = [&](Vector3 position, Quaternion rotation) {
        ++respawns;
        at = position;
        turned = rotation;
      };
    }
    RunSeconds(2);

    EXPECT_EQ(respawns, k.brought ? 1 : 0);
    EXPECT_EQ(Shields(), k.brought ? k.shields - 1 : k.shields);
    EXPECT_EQ(controller->IsDecided(), !k.brought);
    EXPECT_EQ(controller->LossReason(), k.reason);
    if (k.brought) {
      ASSERT_TRUE(at && turned);
      EXPECT_NEAR((*at - start).Magnitude(), 0, 1e-4f);
      EXPECT_NEAR((*turned * Vector3::forward() - facing * Vector3::forward()).Magnitude(), 0, 1e-4f);
    }
  }
}

TEST_F(ShieldTest, TheFreshTopTakesTheFallenOnesPlaceAndGunRate) {
  const float rapid = PaintballGun::kFirePeriod / 2;
  GameObject* fallen = Armed("Fallen", rapid);
  controller->Players[1].PlayerObject = fallen;
  controller->MainPlayer = fallen;
  GameObject* first = controller->Players[0].PlayerObject.get();
  GameObject* third = controller->Players[2].PlayerObject.get();

  GameObject* fresh = Armed("Fresh", PaintballGun::kFirePeriod);
  Shield::Replace(*controller, 1, fresh);
  EXPECT_EQ(controller->Players[1].PlayerObject.get(), fresh);
  EXPECT_EQ(controller->MainPlayer.get(), fresh);
  EXPECT_FLOAT_EQ(fresh->GetComponentInChildren<PaintballGun>()->firePeriod, rapid);
  EXPECT_EQ(controller->Players[0].PlayerObject.get(), first);
  EXPECT_EQ(controller->Players[2].PlayerObject.get(), third);

  // A player the level does not have changes nothing.
  Shield::Replace(*controller, controller->Players.size(), Armed("Stray", rapid));
  EXPECT_EQ(controller->MainPlayer.get(), fresh);
  EXPECT_EQ(controller->Players.size(), 3u);
}

}  // namespace
