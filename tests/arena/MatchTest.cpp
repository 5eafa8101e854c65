/*
 * Plays matches through a real RB_AIManager and checks the coins, texts and objects they leave
 * behind. A test builds the manager, runs a frame, then drives it by direct calls: AddToPocket for
 * knock-outs, GameWin or GameLose for the result, and SHowRewardedVideo for the doubling. The
 * balance lives in the shared SaveData::Instance and is compared both there and in the save file.
 * Other tests step simulated time through the countdown, the scene reload and the camera's
 * movement.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "arena/CameraFollow.h"
#include "core/Language.h"
#include "core/TMK_SaveLoad.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/ScreenFader.h"
#include "tests/arena/ArenaFixture.h"
#include "tests/support/CaseName.h"

namespace {

// The match's texts as the game gives them, in Chinese.
class MatchTest : public ArenaFixture {
 protected:
  void SetUp() override {
    ArenaFixture::SetUp();
    // Set before a test makes its manager, because the expected strings below are literal Chinese
    // texts.
    LanguageSetting::Set(Language::Chinese);
  }
  // Loading writes over the live record, so that record is copied first and put back afterwards. A
  // test can then read the file in mid-match without changing the balance it is checking.
  int SavedCoins() {
    SaveData live = *SaveData::Instance;
    TMK_SaveLoad::LoadProgress();
    int saved = SaveData::Instance->Coins;
    *SaveData::Instance = live;
    return saved;
  }
  // A match with the advert facade present, won with one knock-out.
  RB_AIManager* WinWithOneKnockout() {
    // The facade has to exist before StartMatch, otherwise the double-coins button stays hidden.
    GameObject::Create("Facade")->AddComponent<Pursewise>();
    RB_AIManager* m = MakeManager();
    RunFrames(1);
    m->StartMatch();
    m->AddToPocket();
    // The win pays 200 and the knock-out 30, so callers start from a reward of 230 that is already
    // in the balance.
    m->GameWin();
    return m;
  }
};

// One result and the coins expected from it. A win pays 200 and each knock-out 30, so a win with
// three gives 200 + 90 = 290, and 580 once doubled. The saved figure is read before the doubling,
// which is why WinDoubled expects 290 there but 580 as its balance. The doubling is offered unless
// the match earned nothing, as in a loss without knock-outs.
struct CoinCase {
  const char* name;
  bool win;
  int knockouts;
  bool doubled;
  int label;    // the result panel's coins
  int balance;  // coins gained in all
  int saved;    // coins in the save file
  bool doubleShown;
  // GoogleTest finds this overload by argument lookup and prints the case's name in its messages
  // instead of the raw bytes.
  friend void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.name; }
};

class MatchCoins : public MatchTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(MatchCoins, PaysTheMatchAndTheDoublingOnce) {
  const CoinCase c = GetParam();
  SaveData::Instance->Coins = 1000;
  GameObject::Create("Facade")->AddComponent<Pursewise>();
  RB_AIManager* m = MakeManager();
  RunFrames(1);
  m->StartMatch();
  EXPECT_TRUE(m->DoubleCoins->activeSelf());
  for (int i = 0; i < c.knockouts; ++i) m->AddToPocket();
  if (c.knockouts > 0) {
    EXPECT_EQ(m->PocketsText->text, std::to_string(c.knockouts));
  }
  if (c.win) {
    m->GameWin();
  } else {
    m->GameLose("");
  }
  EXPECT_EQ(m->KillsFinal->text, "击败 : " + std::to_string(c.knockouts));
  // Read ahead of the doubling, this shows that the match's own pay reaches the file without
  // waiting for the advert.
  EXPECT_EQ(SavedCoins(), 1000 + c.saved);
  EXPECT_EQ(m->DoubleCoins->activeSelf(), c.doubleShown);
  if (c.doubled) {
    // The request comes first; the answer sent through the bridge then pays the match's reward a
    // second time.
    m->SHowRewardedVideo();
    // The host answers through the bridge object, as the Java side does.
    GameObject::Find("Util")->SendMessage("GetAndroidMsg", "RewardDoubleCoinWatch");
    EXPECT_FALSE(m->DoubleCoins->activeSelf());
  }
  EXPECT_EQ(m->RewardCoins->text, std::to_string(c.label));
  EXPECT_EQ(SaveData::Instance->Coins, 1000 + c.balance);
  // The doubled part is stored as soon as it is paid.
  EXPECT_EQ(SavedCoins(), 1000 + c.balance);
  EXPECT_TRUE(m->GameComplete->activeSelf());
  EXPECT_EQ(m->GameWinObj->activeSelf(), c.win);
  EXPECT_EQ(m->GameLooseObj->activeSelf(), !c.win);
  EXPECT_EQ(m->CurrentState, c.win ? GameState::GameWin : GameState::GameLoose);
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchCoins,
                         ::testing::Values(CoinCase{"WinWithoutKnockouts", true, 0, false, 200, 200, 200, true},
                                           CoinCase{"LossWithoutKnockouts", false, 0, false, 0, 0, 0, false},
                                           CoinCase{"WinWithThreeKnockouts", true, 3, false, 290, 290, 290, true},
                                           CoinCase{"LossWithThreeKnockouts", false, 3, false, 90, 90, 90, true},
                                           CoinCase{"WinDoubled", true, 3, true, 580, 580, 290, true},
                                           CoinCase{"LossDoubled", false, 3, true, 180, 180, 90, true}),
                         CaseName());

TEST_F(MatchTest, FacadeCompletionDoublesOnlyTheRequestAndSpendsTheOffer) {
  RB_AIManager* m = WinWithOneKnockout();
  // This balance already holds the match's 230, so a doubling adds 230 more while the label goes
  // from 230 to 460.
  int before = SaveData::Instance->Coins;
  Log::Capture log;
  // Another advert's completion (the free coins) while the result shows: nothing doubles.
  Pursewise::Instance()->RewardedVideoCompleteCallBack("any");
  EXPECT_EQ(SaveData::Instance->Coins, before);
  EXPECT_EQ(m->RewardCoins->text, "230");
  EXPECT_TRUE(m->DoubleCoins->activeSelf());

  // Now the same completion call pays, because a doubling has been asked for.
  m->SHowRewardedVideo();
  Pursewise::Instance()->RewardedVideoCompleteCallBack("any");
  EXPECT_EQ(log.Count(Log::Level::Info, "Rewarded video call back Received. You can give your rewards here !"), 1);
  EXPECT_EQ(SaveData::Instance->Coins, before + 230);
  EXPECT_EQ(m->RewardCoins->text, "460");
  // The match's one doubling is spent: no button offers it again, the host's answer pays nothing.
  EXPECT_FALSE(m->DoubleCoins->activeSelf());
  GameObject::Find("Util")->SendMessage("GetAndroidMsg", "RewardDoubleCoinWatch");
  EXPECT_EQ(SaveData::Instance->Coins, before + 230);
  // A disabled manager no longer listens.
  m->SetEnabled(false);
  Pursewise::Instance()->RewardedVideoCompleteCallBack("any");
  EXPECT_EQ(m->Reward, 460);
}

TEST_F(MatchTest, WithoutFacadeTheDoubleCoinsButtonIsHidden) {
  RB_AIManager* m = MakeManager();
  RunFrames(1);
  m->StartMatch();
  EXPECT_FALSE(m->DoubleCoins->activeSelf());
  EXPECT_FALSE(m->MMCanvas->activeSelf());
  EXPECT_TRUE(m->GPCanvas->activeSelf());
}

TEST_F(MatchTest, LossTextNamesTheKillerOrBlamesThePlayer) {
  RB_AIManager* m = MakeManager();
  RunFrames(1);
  m->GameLose("VIPER");
  EXPECT_EQ(m->GameLooseText->text, "你被 <color=red>VIPER</color> 击败!");
  RB_AIManager* fresh = nullptr;
  // The first manager must be gone at once: while it lives, a newly added one removes itself, and
  // its match is already decided.
  DestroyImmediate(m->gameObject());
  fresh = MakeManager();
  RunFrames(1);
  fresh->GameLose("");
  EXPECT_EQ(fresh->GameLooseText->text, "你把自己弄昏了!");
}

// The first result stands. The loss pays 30 for its one knock-out; if the later calls counted, the
// win would add its 200 and change the state.
TEST_F(MatchTest, ADecidedMatchPaysOnce) {
  SaveData::Instance->Coins = 0;
  RB_AIManager* m = MakeManager();
  RunFrames(1);
  m->AddToPocket();
  m->GameLose("");
  m->GameWin();
  m->GameLose("X");
  EXPECT_EQ(SaveData::Instance->Coins, 30);
  EXPECT_EQ(m->CurrentState, GameState::GameLoose);
  EXPECT_FALSE(m->GameWinObj->activeSelf());
}

TEST_F(MatchTest, RewardsStopAtTheLargestBalanceInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  // Only 100 coins fit below the limit, so the reward of 230 has to stop at kMax. The doubling
  // then finds no room at all and must leave the balance there.
  SaveData::Instance->Coins = kMax - 100;
  RB_AIManager* m = WinWithOneKnockout();
  EXPECT_EQ(SaveData::Instance->Coins, kMax);
  EXPECT_EQ(SavedCoins(), kMax);
  m->SHowRewardedVideo();
  GameObject::Find("Util")->SendMessage("GetAndroidMsg", "RewardDoubleCoinWatch");
  EXPECT_EQ(SaveData::Instance->Coins, kMax);
}

TEST_F(MatchTest, CountdownSpawnsNamedTopsAndReleasesEveryone) {
  RB_AIManager* m = MakeManager();
  Floor();
  m->DummyNames = {"alpha", "bravo", "charlie", "delta"};
  // Each entry is a factory that makes a fresh top when called, not a finished object.
  for (int i = 0; i < 3; ++i) {
    m->AIPrefabs.push_back([] { return MakeTop<RB_AI>("template", {}, 1)->gameObject(); });
  }
  m->AICount = 3;
  auto* player = MakeTop<RB_Player>("Player", {0, 0.5f, 0});
  RunFrames(1);
  m->AddToAI(player);
  EXPECT_EQ(m->BallsLeft->text, "0");
  m->StartMatch();
  // Four names for three spawned tops leave one over; the first three in shuffled order become the
  // objects' names.
  ASSERT_EQ(m->ShuffledNames.size(), 4u);
  for (const std::string& n : m->ShuffledNames) {
    EXPECT_TRUE(n == "ALPHA" || n == "BRAVO" || n == "CHARLIE" || n == "DELTA") << n;
  }
  // The waits add up to 0.5, 1.1, 2.1 and 3.1 seconds, so each reading falls between the changes
  // of the counter and not on one.
  RunSeconds(0.5f);
  EXPECT_TRUE(m->Counter->activeSelf());
  EXPECT_TRUE(m->Log->activeSelf());
  EXPECT_EQ(m->CountDown->text, "3");
  RunSeconds(0.6f);
  EXPECT_EQ(m->CountDown->text, "2");
  EXPECT_EQ(m->LogText->text, "<color=red>" + m->ShuffledNames[0] + "</color> 加入 (0/3)");
  RunSeconds(1.0f);
  EXPECT_EQ(m->CountDown->text, "1");
  RunSeconds(1.0f);
  EXPECT_EQ(m->CountDown->text, "开");
  EXPECT_EQ(m->LogText->text, "<color=red>完成 !</color>");
  // The player alone read 0 above, so the figure counts the opponents and not the player.
  EXPECT_EQ(m->BallsLeft->text, "3");
  for (int i = 0; i < 3; ++i) EXPECT_NE(GameObject::Find(m->ShuffledNames[static_cast<std::size_t>(i)]), nullptr);
  EXPECT_FALSE(player->AutoMove);
  // At 4.1 seconds the counter is gone but the tops are still held; they are released by 5.1
  // seconds.
  RunSeconds(1.0f);
  EXPECT_FALSE(m->Counter->activeSelf());
  EXPECT_FALSE(player->AutoMove);
  RunSeconds(1.0f);
  EXPECT_TRUE(player->AutoMove);
  EXPECT_FALSE(m->Log->activeSelf());
  for (const auto& top : m->RB_AIs) EXPECT_TRUE(top->AutoMove);
}

TEST_F(MatchTest, ShuffledDeckHoldsEveryValueOnce) {
  std::vector<int> values{1, 2, 3, 4, 5, 6, 7, 8};
  std::stack<int> deck = RB_AIManager::CreateShuffledDeck(values);
  std::vector<int> drawn;
  while (!deck.empty()) {
    drawn.push_back(deck.top());
    deck.pop();
  }
  // Sorting a copy makes the check independent of the shuffled order, while a lost or repeated
  // value would still show.
  std::vector<int> sorted = drawn;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, values);
  EXPECT_TRUE(RB_AIManager::CreateShuffledDeck(std::vector<int>{}).empty());
}

TEST_F(MatchTest, SecondManagerRemovesItself) {
  RB_AIManager* first = MakeManager();
  GameObject* second = GameObject::Create("Second");
  // No frame runs before the checks, so the second manager has to give way within AddComponent
  // itself.
  second->AddComponent<RB_AIManager>();
  EXPECT_EQ(RB_AIManager::Instance(), first);
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

TEST_F(MatchTest, BackToMenuReloadsTheSceneOnce) {
  int builds = 0;
  SceneManager::Register("Arena", [&builds, this] {
    ++builds;
    MakeManager();
  });
  SceneManager::LoadSceneNow("Arena");
  RunFrames(1);
  RB_AIManager* m = RB_AIManager::Instance();
  Time::SetTimeScale(0.001f);
  m->LoadCurrentLevel();
  // The repeated call must not queue another load: the first build plus one reload makes the two
  // builds expected below.
  m->LoadCurrentLevel();
  EXPECT_TRUE(m->StartLoadNextScene);
  // The scale is back to 1 within the call itself, before any frame runs.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  RunSeconds(3);
  EXPECT_EQ(builds, 2);
  // The reload builds a new manager, so it is fetched again and m is not used past this point.
  ASSERT_NE(RB_AIManager::Instance(), nullptr);
  EXPECT_FALSE(RB_AIManager::Instance()->StartLoadNextScene);
  EXPECT_FALSE(ScreenFader::Instance()->IsBusy());
}

TEST_F(MatchTest, LossSendsTheCameraRigBackToItsDefaultView) {
  RB_AIManager* m = MakeManager();
  GameObject* rig = GameObject::Create("Rig");
  CameraFollow* follow = rig->AddComponent<CameraFollow>();
  GameObject* home = GameObject::Create("Home");
  GameObject* top = GameObject::Create("Top");
  follow->DefaultTarget = home->transform();
  follow->Target = top->transform();
  RunFrames(1);
  m->GameLose("");
  EXPECT_EQ(follow->Target.get(), home->transform());
}

TEST_F(MatchTest, CameraRigCoversAFifthOfTheWayEachStep) {
  GameObject* rig = GameObject::Create("Rig");
  CameraFollow* follow = rig->AddComponent<CameraFollow>();
  follow->targetOffset = {0, -10, 0};
  GameObject* top = GameObject::Create("Top");
  top->transform()->SetPosition({10, 0, 0});
  follow->Target = top->transform();
  RunFrames(1, Time::fixedDeltaTime);  // Start
  // The starting frame may already have moved the rig, so it is put back at the origin for a known
  // distance.
  rig->transform()->SetPosition({0, 0, 0});
  Steps(1);
  Vector3 p = rig->transform()->position();
  // The goal is the target minus the offset, (10, 0, 0) - (0, -10, 0) = (10, 10, 0). A fifth of
  // the way from the origin is 2 on both axes.
  EXPECT_NEAR(p.x, 2.0f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
}

TEST_F(MatchTest, TheCameraFollowingATopAtConstantSpeedIsDrawnMovingEveryFrameAlike) {
  GameObject* top = GameObject::Create("Top");
  Rigidbody* body = top->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({6, 0, 0});
  GameObject* rig = GameObject::Create("Rig");
  CameraFollow* follow = rig->AddComponent<CameraFollow>();
  follow->Target = top->transform();
  GameObject* camera = GameObject::Create("Main Camera");
  camera->transform()->SetParent(rig->transform(), false);
  // The rig closes a fifth of its gap each step, so it starts slower than the top and the gap
  // grows until both move equally far per step.
  RunSeconds(3);  // the rig catches up to the top's speed

  float last = camera->transform()->DrawnPosition().x;
  for (int frame = 0; frame < 30; ++frame) {
    RunFrames(1);
    const float now = camera->transform()->DrawnPosition().x;
    // At 6 units a second and 60 frames a second each frame should move the camera 0.1, give or
    // take 2 percent (0.002). The drawn position is compared, as that is what would show a stutter
    // when physics steps and frames do not line up.
    EXPECT_NEAR(now - last, 6.0f / 60, 0.02f * 6 / 60) << "frame " << frame;
    last = now;
  }
}

}  // namespace
