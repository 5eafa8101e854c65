// Faults of the arena found by playing it, each tried on the real MainMenu scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "arena/CameraFollow.h"
#include "arena/ExplosionManager.h"
#include "arena/PB_Bullet.h"
#include "arena/PaintballGun.h"
#include "arena/PlayerSelector.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Player.h"
#include "arena/Table.h"
#include "arena/TableSelector.h"
#include "kit/TMK_MainMenu.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ArenaPrefabs.h"
#include "tests/scenes/ScreensFixture.h"
#include "tests/support/CaseName.h"

namespace {

const std::string kStart = "MenuCanvas/ArenaMenu/StartButton";

class ArenaFaultsTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    Physics::ResetSettings();
    Time::SetTimeScale(1);
    Random::SetFixedSeed(3u);
  }
  void TearDown() override {
    ScreensFixture::TearDown();
    Random::SetFixedSeed(std::nullopt);
    Physics::ResetSettings();
  }
  // The menu with its stored top and table on show.
  void OpenSettledMenu() {
    Load("MainMenu");
    RunSeconds(PlayerSelector::kShowStoredTopDelay + 0.5f);
  }
  static RB_Player* ShownTop() {
    auto* tops = FindObjectOfType<PlayerSelector>();
    return tops && tops->CurrentPlayer ? tops->CurrentPlayer->GetComponent<RB_Player>() : nullptr;
  }
  static bool Usable(const Ref<GameObject>& control) {
    auto* button = control ? control->GetComponent<Button>() : nullptr;
    return button && button->interactable;
  }
};

TEST_F(ArenaFaultsTest, TheBombCyclesOnAfterABlastWindowThatCaughtNothing) {
  OpenSettledMenu();
  ASSERT_TRUE(Click(kStart));
  // Once the tops are released, take them off the table: no window can catch anything.
  RunSeconds(5.5f);
  RB_AIManager* m = RB_AIManager::Instance();
  ASSERT_NE(m, nullptr);
  for (const Ref<RB_Collision>& top : m->RB_AIs) {
    if (top) top->gameObject()->SetActive(false);
  }
  auto* bomb = FindObjectOfType<ExplosionManager>();
  ASSERT_NE(bomb, nullptr);
  // A cycle is 5 s idle, 5 s wandering, 1 s still and a 2 s window: four begin in 50 s.
  int armed = 0;
  bool shown = bomb->Crosshair->activeSelf();
  for (int frame = 0; frame < 45 * 60; ++frame) {
    RunFrames(1);
    bool now = bomb->Crosshair->activeSelf();
    if (now && !shown) ++armed;
    shown = now;
  }
  EXPECT_GE(armed, 3);
}

struct HitCase {
  const char* name;
  float heading;       // the ball's flight, degrees about the vertical
  Vector3 from;        // where it starts, from the top's middle
  const char* logged;  // the line the hit logs
  friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class PaintBallPush : public ArenaFaultsTest, public ::testing::WithParamInterface<HitCase> {};

// The top hit goes on the way the ball flew, whichever side of it the ball came from.
TEST_P(PaintBallPush, AlongTheBallsFlight) {
  const HitCase c = GetParam();
  OpenSettledMenu();
  RB_Player* top = ShownTop();
  ASSERT_NE(top, nullptr);
  auto* body = top->GetComponent<Rigidbody>();
  const Vector3 at = top->transform()->position();
  Log::Capture log;
  GameObject* ball =
      Pool(PaintballGun::kPoolName).Spawn(BuildPaintBall, at + c.from, Quaternion::Euler(0, c.heading, 0));
  ball->GetComponent<PB_Bullet>()->speed = 4;
  for (int i = 0; i < 60 && ball->activeSelf(); ++i) RunFrames(1, Time::fixedDeltaTime);
  ASSERT_FALSE(ball->activeSelf()) << "the ball never reached the top";
  EXPECT_EQ(log.Count(Log::Level::Info, c.logged), 1);
  const Vector3 flight = Quaternion::Euler(0, c.heading, 0) * Vector3::forward();
  const Vector3 v = body->velocity();
  EXPECT_NEAR(v.x, flight.x * PB_Bullet::kHitSpeed, 0.6f);
  EXPECT_NEAR(v.z, flight.z * PB_Bullet::kHitSpeed, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(BothSides, PaintBallPush,
                         ::testing::Values(HitCase{"FromTheCamerasSide", 0, {0, 0, -2}, "BACKWARD"},
                                           HitCase{"FromTheLeftALittleBehind", 90, {-2, 0, -0.3f}, "BACKWARD"},
                                           HitCase{"FromTheFarSide", 180, {0, 0, 2}, "FORWARD"},
                                           HitCase{"FromTheRightALittleAhead", 270, {2, 0, 0.3f}, "FORWARD"}),
                         CaseName());

TEST_F(ArenaFaultsTest, MatchCoinsAreDoubledOnceWhateverAnswersTheAdvert) {
  OpenSettledMenu();
  if (!Pursewise::Instance()) GameObject::Create("Pursewise")->AddComponent<Pursewise>();
  ASSERT_TRUE(Click(kStart));
  RunSeconds(6);
  RB_AIManager* m = RB_AIManager::Instance();
  m->AddToPocket();
  m->AddToPocket();
  m->GameLose("");
  ASSERT_EQ(m->Reward, 60);
  const int paid = SaveData::Instance->Coins;
  Log::Capture log;
  // The desktop host answers the advert; then the host sends the reward again, and the
  // facade reports a completed advert of its own.
  m->SHowRewardedVideo();
  RunSeconds(20);
  ReciveAndroidMsgUtil::Instance()->GetAndroidMsg("RewardDoubleCoinWatch");
  ReciveAndroidMsgUtil::Instance()->GetAndroidMsg("RewardDoubleCoinWatch");
  Pursewise::Instance()->RewardedVideoCompleteCallBack("Test");
  RunFrames(2);
  EXPECT_EQ(log.Count(Log::Level::Info, "Rewarded video call back Received. You can give your rewards here !"), 1);
  EXPECT_EQ(SaveData::Instance->Coins, paid + 60);
  EXPECT_EQ(m->Reward, 120);
  EXPECT_EQ(m->RewardCoins->text, "120");
  EXPECT_FALSE(m->DoubleCoins->activeSelf());
}

TEST_F(ArenaFaultsTest, StartPressedBeforeTheMenuSettledPlaysTheFirstTopForAStoredTopBeyondTheList) {
  StoreProgress([](SaveData& d) { d.CurrentTop = 9; });
  Load("MainMenu");
  ASSERT_TRUE(Click(kStart));
  RB_AIManager* m = RB_AIManager::Instance();
  auto* tops = FindObjectOfType<PlayerSelector>();
  ASSERT_EQ(m->RB_AIs.size(), 1u);
  GameObject* first = tops->PlayerPrefabs[0].get();
  EXPECT_EQ(m->RB_AIs[0]->gameObject(), first);
  EXPECT_EQ(FindObjectOfType<CameraFollow>()->Target.get(), first->transform());
  // The stored choice shown late does not swap the top out of the match.
  RunSeconds(PlayerSelector::kShowStoredTopDelay + 1);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(tops->CurrentPlayer.get(), first);
}

TEST_F(ArenaFaultsTest, SelectionRowsCoinLabelAndVibrationIconFollowTheRecord) {
  OpenSettledMenu();
  auto* tops = FindObjectOfType<PlayerSelector>();
  auto* tables = FindObjectOfType<TableSelector>();
  auto* menu = FindObjectOfType<TMK_MainMenu>();
  ASSERT_GE(tops->TopButtons.size(), 2u);
  ASSERT_GE(tables->TableButtons.size(), 2u);
  Table* top = tops->TopButtons[1].get();
  Table* table = tables->TableButtons[1].get();
  ASSERT_GT(top->Property.Price, 0);
  EXPECT_FALSE(Usable(top->PriceButton));

  // Coins paid from outside the row (the free coins, a doubled reward).
  ASSERT_LE(top->Property.Price, table->Property.Price);
  SaveData::Instance->AddCoins(table->Property.Price);
  RunFrames(2);
  EXPECT_TRUE(Usable(top->PriceButton));
  EXPECT_TRUE(Usable(table->PriceButton));
  EXPECT_EQ(menu->Coins->text, std::to_string(SaveData::Instance->Coins));

  // A purchase in one row greys the other row's price that it can no longer cover.
  top->PurchaseTable();
  RunFrames(2);
  EXPECT_FALSE(top->PriceButton->activeSelf());
  EXPECT_FALSE(Usable(table->PriceButton));

  // A reset takes back what was bought and shows the first top again.
  menu->ResetGame();
  RunFrames(2);
  EXPECT_TRUE(top->PriceButton->activeSelf());
  EXPECT_FALSE(Usable(top->PriceButton));
  EXPECT_FALSE(top->TableButton->interactable);
  EXPECT_TRUE(tops->TopButtons[0]->HighlightState->activeSelf());
  EXPECT_FALSE(top->HighlightState->activeSelf());
  EXPECT_EQ(tops->CurrentPlayer.get(), tops->PlayerPrefabs[0].get());
  EXPECT_EQ(menu->Coins->text, "0");
  top->PurchaseTable();
  EXPECT_EQ(SaveData::Instance->Coins, 0) << "nothing bought on credit";

  // The vibration icon shows the record, also as the menu opens.
  menu->ToggleVibrate();
  ASSERT_FALSE(SaveData::Instance->Vibration);
  RunFrames(1);
  EXPECT_EQ(menu->VibrateButton->sprite, menu->VibrateSprite[0]);
  Load("MainMenu");
  menu = FindObjectOfType<TMK_MainMenu>();
  EXPECT_EQ(menu->VibrateButton->sprite, menu->VibrateSprite[0]);
}

}  // namespace
