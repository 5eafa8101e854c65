/*
 * Sends real tops into each other and into pockets on the miniature arena and checks what follows:
 * who is credited, how the match is decided and how long a touch stalls a top. SetUp makes the
 * manager ahead of the tops because computer tops register themselves when they start; the
 * player's top is handed over with AddToAI after the first frame. Contacts and falls come about
 * only as physics steps run, so each test sets a velocity and then steps.
 */
#include <gtest/gtest.h>

#include "core/Language.h"
#include "platform/engine/Log.h"
#include "tests/arena/ArenaFixture.h"

namespace {

class CollisionTest : public ArenaFixture {
 protected:
  void SetUp() override {
    ArenaFixture::SetUp();
    LanguageSetting::Set(Language::Chinese);  // the loss texts as the game gives them
    Floor();
    manager = MakeManager();
  }
  // Drives `top` at `speed` towards `where` until it has touched something.
  static void Push(RB_Collision* top, Vector3 where, float speed) {
    // Sets the velocity once and returns, so the caller runs the steps. Dropping the height
    // difference keeps the push level along the floor.
    Vector3 d = where - top->transform()->position();
    d.y = 0;
    top->GetComponent<Rigidbody>()->SetVelocity(d.Normalized() * speed);
  }
  RB_AIManager* manager = nullptr;
};

// COBRA stands far off so that one computer top is left when VIPER falls; without it the fall
// would win the match and CurrentState would not stay None. The pocket is 2 wide about x = 6, so
// its near face is at x = 5, straight behind VIPER as the player sees it.
TEST_F(CollisionTest, ComputerTopKnockedOutByThePlayerCreditsThePlayer) {
  auto* player = MakeTop<RB_Player>("Player", {0, 0.5f, 0});
  auto* ai = MakeTop<RB_AI>("VIPER", {1.2f, 0.5f, 0});
  auto* other = MakeTop<RB_AI>("COBRA", {-8, 0.5f, -8});
  GameObject* pocket = Pocket({6, 1, 0});
  RunFrames(1);
  manager->AddToAI(player);
  ASSERT_EQ(manager->RB_AIs.size(), 3u);
  float mass = player->GetComponent<Rigidbody>()->mass();
  Vector3 scale = player->transform()->localScale();
  // A Ref turns empty once its object is destroyed, so it can still be asked about VIPER after the
  // fall, when the raw pointer no longer may be used.
  Ref<RB_AI> victim(ai);
  Push(player, ai->transform()->position(), 2);
  // The bounce alone throws the light computer top into the pocket.
  Steps(40);
  EXPECT_EQ(player->LastCollidedObject.get(), nullptr) << "its only contact fell";
  EXPECT_FALSE(victim);
  EXPECT_EQ(manager->Pockets, 1);
  EXPECT_EQ(manager->PocketsText->text, "1");
  // Three tops less one leaves two, while BallsLeft leaves the player out and shows 1.
  EXPECT_EQ(manager->RB_AIs.size(), 2u);
  EXPECT_EQ(manager->BallsLeft->text, "1");
  EXPECT_EQ(manager->CurrentState, GameState::None);
  EXPECT_FLOAT_EQ(player->GetComponent<Rigidbody>()->mass(), mass + 0.5f);
  // The extra mass is there when the steps end; the scale gets another 1.1 s to gain its 0.15
  // before it is compared.
  RunSeconds(1.1f);
  EXPECT_NEAR(player->transform()->localScale().x, scale.x + 0.15f, 1e-4f);
  EXPECT_NEAR(player->transform()->localScale().y, scale.y + 0.15f, 1e-4f);
  EXPECT_EQ(GameObject::Find("VIPER"), nullptr);
  (void)other;
  (void)pocket;
}

// The player waits in a corner, out of contact, so its unchanged mass and the zero in Pockets show
// that credit follows the last contact and does not fall to the player by default.
TEST_F(CollisionTest, KnockOutByAnotherComputerTopGrowsItButNotTheCount) {
  auto* player = MakeTop<RB_Player>("Player", {-8, 0.5f, 8});
  auto* hunter = MakeTop<RB_AI>("HUNTER", {0, 0.5f, 0});
  auto* prey = MakeTop<RB_AI>("PREY", {1.2f, 0.5f, 0});
  auto* third = MakeTop<RB_AI>("THIRD", {-8, 0.5f, -8});
  Pocket({6, 1, 0});
  RunFrames(1);
  manager->AddToAI(player);
  float mass = hunter->GetComponent<Rigidbody>()->mass();
  Push(hunter, prey->transform()->position(), 2);
  Steps(40);
  EXPECT_EQ(GameObject::Find("PREY"), nullptr);
  EXPECT_EQ(manager->Pockets, 0);
  EXPECT_FLOAT_EQ(hunter->GetComponent<Rigidbody>()->mass(), mass + 0.5f);
  EXPECT_FLOAT_EQ(player->GetComponent<Rigidbody>()->mass(), 1.0f);
  EXPECT_EQ(manager->RB_AIs.size(), 3u);
  (void)third;
}

TEST_F(CollisionTest, LastComputerTopFallingWinsTheMatch) {
  // Starting from zero makes the 200 checked below the reward for the win alone.
  SaveData::Instance->Coins = 0;
  auto* player = MakeTop<RB_Player>("Player", {-8, 0.5f, 8});
  auto* ai = MakeTop<RB_AI>("LAST", {0, 0.5f, 0});
  Pocket({4, 1, 0});
  RunFrames(1);
  manager->AddToAI(player);
  // Nobody pushes this top, so the win does not depend on who caused the fall. At 10 units/s a
  // 0.02 s step covers 0.2, so the 3 units to the pocket's near face take about 15 of the 40
  // steps.
  ai->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
  Steps(40);
  EXPECT_EQ(manager->CurrentState, GameState::GameWin);
  EXPECT_EQ(manager->BallsLeft->text, "0");
  EXPECT_EQ(SaveData::Instance->Coins, 200);
  RunFrames(2);
  // Once decided every top stops for good.
  EXPECT_FALSE(player->AutoMove);
  EXPECT_TRUE(player->GetComponent<Rigidbody>()->isKinematic());
}

TEST_F(CollisionTest, PlayerFallingAfterTouchingAComputerTopNamesIt) {
  auto* player = MakeTop<RB_Player>("Player", {0, 0.5f, 0});
  auto* ai = MakeTop<RB_AI>("VIPER", {1.2f, 0.5f, 0});
  MakeTop<RB_AI>("SPARE", {-8, 0.5f, -8});
  Pocket({-5, 1, 0});
  RunFrames(1);
  manager->AddToAI(player);
  Push(ai, player->transform()->position(), 2);
  // The contact has to be recorded before the player is thrown the other way, or the loss text
  // would have no name to show.
  ASSERT_TRUE(StepsUntil([&] { return static_cast<bool>(player->LastCollidedObject); }))
      << Vector3::Distance(ai->transform()->position(), player->transform()->position());
  ASSERT_EQ(player->LastCollidedObject.get(), ai->gameObject());
  player->GetComponent<Rigidbody>()->SetVelocity({-15, 0, 0});
  Steps(30);
  EXPECT_EQ(manager->CurrentState, GameState::GameLoose);
  EXPECT_EQ(manager->GameLooseText->text, "你被 <color=red>VIPER</color> 击败!");
  RunSeconds(0.3f);
  EXPECT_EQ(GameObject::Find("Player"), nullptr);
}

TEST_F(CollisionTest, PlayerFallingAloneOrAfterItsKillerFellBlamesItself) {
  auto* player = MakeTop<RB_Player>("Player", {0, 0.5f, 0});
  auto* ai = MakeTop<RB_AI>("GONE", {1.2f, 0.5f, 0});
  Pocket({-5, 1, 0});
  RunFrames(1);
  manager->AddToAI(player);
  Push(ai, player->transform()->position(), 2);
  ASSERT_TRUE(StepsUntil([&] { return static_cast<bool>(player->LastCollidedObject); }));
  // Destroying the computer top empties the player's reference to it, so the loss text falls back
  // to the one for a top that beat itself.
  DestroyImmediate(ai->gameObject());
  player->GetComponent<Rigidbody>()->SetVelocity({-15, 0, 0});
  Steps(30);
  EXPECT_EQ(manager->CurrentState, GameState::GameLoose);
  EXPECT_EQ(manager->GameLooseText->text, "你把自己弄昏了!");
}

TEST_F(CollisionTest, KnockOutVibratesOnlyWhenSwitchedOn) {
  for (bool vibration : {true, false}) {
    SaveData::Instance->Vibration = vibration;
    auto* ai = MakeTop<RB_AI>("FALLER", {0, 0.5f, 0});
    GameObject* pocket = Pocket({3, 1, 0});
    RunFrames(1);
    Log::Capture log;
    ai->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    Steps(30);
    // The clipped word matches with or without a leading capital. The comparison works both ways:
    // a line must appear with the setting on, and none with it off.
    EXPECT_EQ(log.AnyContaining("ibrat"), vibration) << vibration;
    RunSeconds(0.3f);
    DestroyImmediate(pocket);
  }
}

TEST_F(CollisionTest, BouncePushesEachTopAwayWithItsOwnForce) {
  auto* player = MakeTop<RB_Player>("Player", {0, 0.5f, 0});
  auto* ai = MakeTop<RB_AI>("AI", {1.02f, 0.5f, 0.2f});
  RunFrames(1);
  // A slow touch, so nearly all of what follows is the push-back force.
  player->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
  ASSERT_TRUE(StepsUntil([&] { return static_cast<bool>(ai->LastCollidedObject); }));
  EXPECT_FALSE(ai->AutoMove);
  EXPECT_FALSE(player->AutoMove);
  // Taken at the touch, before the push moves the tops and turns the line between them.
  Vector3 away = (ai->transform()->position() - player->transform()->position());
  away.y = 0;
  away = away.Normalized();
  Steps(1);  // the force acts during this step
  // The force alone gives 1200 * 0.02 = 24 up to 1500 * 0.02 = 30 units/s; the band of 22 to 32
  // leaves room for the touch itself.
  Vector3 v = ai->GetComponent<Rigidbody>()->velocity();
  v.y = 0;
  // 1200..1500 over one 0.02 s step on a body of mass 1.
  EXPECT_GT(v.Magnitude(), 22.0f);
  EXPECT_LT(v.Magnitude(), 32.0f);
  EXPECT_GT(Vector3::Dot(v.Normalized(), away), 0.9f);
  Vector3 pv = player->GetComponent<Rigidbody>()->velocity();
  // The player's own push is far weaker: it must end up slower than the 1 unit/s it came with.
  EXPECT_LT(pv.Magnitude(), 1.0f);
  // Together with the single step above, these two waits place the end of the stall between about
  // 0.32 and 0.47 s after the touch.
  RunSeconds(0.3f);
  EXPECT_FALSE(ai->AutoMove);
  RunSeconds(0.15f);
  EXPECT_TRUE(ai->AutoMove);
  EXPECT_TRUE(player->AutoMove);
}

TEST_F(CollisionTest, TouchingAnUntaggedObjectDoesNothing) {
  auto* ai = MakeTop<RB_AI>("AI", {0, 0.5f, 0});
  Box("Crate", {2, 1, 0}, {1, 2, 1});
  RunFrames(1);
  ai->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
  Steps(30);
  EXPECT_FALSE(ai->LastCollidedObject);
  EXPECT_FALSE(ai->AutoMove);
  // AutoMove is not switched on in this test, so the missing ResumeAutoMove call is what shows
  // that no stall began.
  EXPECT_FALSE(ai->IsInvoking("ResumeAutoMove"));
  EXPECT_NE(GameObject::Find("AI"), nullptr);
}

}  // namespace
