/*
 * Checks the message bridge between the game and its host. A watch request registers an action
 * under "Reward" plus its name, and the host's answer, delivered to the receiver on "Util", runs
 * it once per request. Either the desktop host answers by itself after an advert, or the test
 * selects no host and posts the answers. Much of the outcome is read from log lines, so their
 * exact texts are part of what is tested.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/DeleteAllData.h"
#include "bridge/LoadScene.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/java/DesktopAdvert.h"
#include "tests/bridge/BridgeFixture.h"

namespace {

// Start of the line logged once a reward's action has finished; tests append the registered name,
// such as RewardGet500Coin.
const std::string kPaid = "<color=yellow>分发广告奖励!</color> ";

class BridgeTest : public BridgeFixture {};

TEST_F(BridgeTest, FirstUseCreatesOnePersistentUtilObjectWithSenderAndReceiver) {
  // Must come before the lookup of "Util", since this first call is what creates the object.
  SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
  GameObject* util = GameObject::Find("Util");
  ASSERT_NE(util, nullptr);
  EXPECT_EQ(bridge->gameObject(), util);
  EXPECT_NE(util->GetComponent<ReciveAndroidMsgUtil>(), nullptr);
  EXPECT_TRUE(util->IsPersistent());
  EXPECT_EQ(ReciveAndroidMsgUtil::Instance(), util->GetComponent<ReciveAndroidMsgUtil>());
  EXPECT_EQ(SendMsgAndroidUtil::Instance(), bridge);
  EXPECT_EQ(World::Get().FindObjectsOfType<SendMsgAndroidUtil>().size(), 1u);
  EXPECT_EQ(Errors(), 0) << "the desktop host provides the host class";

  SceneManager::Register("Next", [] {});
  // A scene change would remove an ordinary object, so finding the same pointer afterwards shows
  // that the bridge really persists.
  SceneManager::LoadScene("Next");
  RunFrames(2);
  EXPECT_EQ(SendMsgAndroidUtil::Instance(), bridge);
  EXPECT_EQ(World::Get().FindObjectsOfType<ReciveAndroidMsgUtil>().size(), 1u);
}

TEST_F(BridgeTest, BridgeFoundInASceneIsNotKeptAndRebindingForgetsRewards) {
  SceneManager::Register("WithBridge", [] {
    GameObject* go = GameObject::Create("SceneBridge");
    go->AddComponent<SendMsgAndroidUtil>();
  });
  SceneManager::LoadSceneNow("WithBridge");
  // Instance() takes over a bridge already in the scene instead of creating "Util", and does not
  // make it persistent.
  SendMsgAndroidUtil* found = SendMsgAndroidUtil::Instance();
  EXPECT_EQ(found->gameObject()->name(), "SceneBridge");
  EXPECT_FALSE(found->gameObject()->IsPersistent());
  EXPECT_EQ(GameObject::Find("Util"), nullptr);
  int paid = 0;
  // Registered with the scene's own bridge, so the entry goes when that bridge is destroyed with
  // its scene.
  found->ClickWatchAdBtn("Get500Coin", [&] { ++paid; });

  SceneManager::Register("Plain", [] {});
  SceneManager::LoadScene("Plain");
  RunFrames(1);
  SendMsgAndroidUtil* rebound = SendMsgAndroidUtil::Instance();
  EXPECT_EQ(rebound->gameObject()->name(), "Util");
  EXPECT_FALSE(rebound->CheckRegister("RewardGet500Coin"));
  // A late answer to the lost request. The new bridge has never heard of the name, so this is an
  // error and not the warning given for a repeated answer.
  HostCalls("GetAndroidMsg", "RewardGet500Coin");
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "参数异常或未注册Action:RewardGet500Coin"));
}

TEST_F(BridgeTest, DesktopHostPaysARewardOnceAfterThreeSecondsOfUnscaledTime) {
  // Time stopped for the game (a store, a pause): the advert still runs on the real clock.
  Time::SetTimeScale(0.0f);
  std::vector<std::string> paid;
  SendMsgAndroidUtil::Instance()->ClickWatchAdBtn("DoubleCoinWatch", [&] { paid.push_back("double"); });
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Desktop host: rewarded advert for RewardDoubleCoinWatch"));

  // Scaled time stands still here, so the wait has to be measured in unscaled time. Checks at 2.9
  // and about 3.1 seconds enclose the advert's end.
  const double start = Time::unscaledTime();
  while (Time::unscaledTime() - start < 2.9) RunFrames(1);
  EXPECT_TRUE(paid.empty()) << "paid before the advert ended";
  RunSeconds(0.2f);
  EXPECT_EQ(paid, std::vector<std::string>{"double"});
  EXPECT_EQ(log.Count(Log::Level::Info, kPaid + "RewardDoubleCoinWatch"), 1);
  // Longer than another whole advert, to show that no second answer follows.
  RunSeconds(5);
  EXPECT_EQ(paid.size(), 1u);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(BridgeTest, EachRequestPaysOnceHoweverOftenTheDesktopHostIsAskedOrAnswered) {
  SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
  int coins = 0;
  // Asked twice while its advert plays: one advert, one answer, the second action pays.
  bridge->ClickWatchAdBtn("Get500Coin", [&] { coins += 1; });
  // Replaces the action but starts no second advert. The total of 500 tells the outcomes apart: 1
  // would mean the first action ran, 501 both.
  bridge->ClickWatchAdBtn("Get500Coin", [&] { coins += 500; });
  EXPECT_EQ(log.Count(Log::Level::Info, "Desktop host: rewarded advert for RewardGet500Coin"), 1);
  RunSeconds(DesktopAdvert::kSeconds + 0.5f);
  EXPECT_EQ(coins, 500);

  // The answer again, and an old one replayed much later: warned about, never paid.
  HostCalls("GetAndroidMsg", "RewardGet500Coin");
  // A long wait shows that an answered request does not become payable again with time.
  RunSeconds(30);
  HostCalls("GetAndroidMsg", "RewardGet500Coin");
  EXPECT_EQ(coins, 500);
  // The name is still registered but no request is open, so each of the two stray answers gives a
  // warning and the error count stays at zero.
  EXPECT_EQ(log.Count(Log::Level::Warning,
                      "Reward answer RewardGet500Coin came with no request waiting for it; nothing paid"),
            2);
  EXPECT_EQ(Errors(), 0);

  // A new request is a new payment, and plays a new advert.
  bridge->ClickWatchAdBtn("Get500Coin", [&] { coins += 500; });
  // The log covers the whole test, so this counts the first advert as well.
  EXPECT_EQ(log.Count(Log::Level::Info, "Desktop host: rewarded advert for RewardGet500Coin"), 2);
  RunSeconds(DesktopAdvert::kSeconds + 0.5f);
  EXPECT_EQ(coins, 1000);
  EXPECT_EQ(log.Count(Log::Level::Info, kPaid + "RewardGet500Coin"), 2);
}

TEST_F(BridgeTest, DesktopHostLogsEveryOtherMessage) {
  SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
  bridge->ClickSelectBtn("GameWin");
  // With an empty name and false, the message is plain "Close".
  bridge->ClickOpenUIBtn("", false);
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Desktop host: ClickGameWin"));
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Desktop host: Close"));
  // Outlasts the three-second advert, so a message wrongly treated as a reward request would have
  // been answered by now.
  RunSeconds(4);
  EXPECT_EQ(Errors(), 0);
  // These characters occur in the payment line, so their absence means that nothing was paid.
  EXPECT_FALSE(log.AnyContaining("分发"));
}

TEST_F(BridgeTest, NoHostLogsOnceSkipsSendsAndStillPaysAnAnswer) {
  // Has to precede the first Instance() call, because the bridge looks for its host when it is
  // bound.
  JavaHost::Select(nullptr);
  SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
  EXPECT_EQ(log.Count(Log::Level::Error, "JavaObject异常"), 1);
  bridge->ClickPauseBtn(true);
  bridge->LoadScene("MainMenu");
  int paid = 0;
  bridge->ClickWatchAdBtn("Get500Coin", [&] { ++paid; });
  // The action is registered even though the message to the host is skipped, so an answer arriving
  // later can still be paid.
  EXPECT_TRUE(bridge->CheckRegister("RewardGet500Coin"));
  EXPECT_EQ(SendMsgAndroidUtil::Instance(), bridge);
  EXPECT_EQ(log.Count(Log::Level::Error, "JavaObject异常"), 1) << "once per binding";
  // Neither the three skipped sends nor the second Instance() call adds an error to the one from
  // binding.
  EXPECT_EQ(Errors(), 1);

  HostCalls("GetAndroidMsg", "RewardGet500Coin");
  EXPECT_EQ(paid, 1);
}

TEST_F(BridgeTest, RequestsAndAnswersFollowTheRegistryRules) {
  JavaHost::Select(nullptr);  // the test plays the host
  SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
  std::vector<std::string> paid;

  // An empty type is refused before registration; otherwise the bare key "Reward" would exist.
  bridge->ClickWatchAdBtn("", [&] { paid.push_back("empty"); });
  EXPECT_TRUE(log.Contains(Log::Level::Error, "广告类型为空!"));
  EXPECT_FALSE(bridge->CheckRegister("Reward"));

  bridge->ClickWatchAdBtn("Get500Coin", [&] { paid.push_back("first"); });
  // A second request under the same name overwrites the first action; it does not queue behind it.
  bridge->ClickWatchAdBtn("Get500Coin", [&] { paid.push_back("second"); });
  HostCalls("GetAndroidMsg", "RewardGet500Coin");
  EXPECT_EQ(paid, std::vector<std::string>{"second"});
  // The first answer used up the request, though the entry itself stays.
  HostCalls("GetAndroidMsg", "RewardGet500Coin");
  EXPECT_EQ(paid, std::vector<std::string>{"second"}) << "one request, one payment";
  EXPECT_TRUE(bridge->CheckRegister("RewardGet500Coin")) << "the entry stays registered";
  EXPECT_EQ(log.Count(Log::Level::Info, kPaid + "RewardGet500Coin"), 1);

  // Names must match exactly: wrong case, a missing prefix, a trailing space and an empty text are
  // all unregistered.
  for (const char* wrong : {"rewardget500coin", "Get500Coin", "RewardGet500Coin ", ""}) {
    HostCalls("GetAndroidMsg", wrong);
    EXPECT_TRUE(log.Contains(Log::Level::Error, std::string("参数异常或未注册Action:") + wrong)) << wrong;
  }
  EXPECT_EQ(paid.size(), 1u);

  // A null action is accepted when requested and reported only when its answer arrives, without a
  // payment line.
  bridge->ClickWatchAdBtn("Nothing", nullptr);
  HostCalls("GetAndroidMsg", "RewardNothing");
  EXPECT_TRUE(log.Contains(Log::Level::Error, "事件为空:RewardNothing"));
  EXPECT_FALSE(log.Contains(Log::Level::Info, kPaid + "RewardNothing"));
}

TEST_F(BridgeTest, FailingRewardStopsBeforeItsSuccessLineAndStaysRegistered) {
  JavaHost::Select(nullptr);
  SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
  // The payment line is written after the action returns, so a throw skips it. The exception's
  // text is logged and the frame carries on.
  bridge->ClickWatchAdBtn("Broken", [] { throw std::runtime_error("no coins label"); });
  HostCalls("GetAndroidMsg", "RewardBroken");
  EXPECT_FALSE(log.Contains(Log::Level::Info, kPaid + "RewardBroken"));
  EXPECT_TRUE(log.AnyContaining("no coins label"));
  EXPECT_TRUE(bridge->CheckRegister("RewardBroken"));
  EXPECT_NE(GameObject::Find("Util"), nullptr) << "the game goes on";
}

TEST_F(BridgeTest, SecondReceiverWakingInTheMarkedSceneIsDestroyedAndTheFirstKeepsWorking) {
  SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();  // marks "BridgeScene"
  int paid = 0;
  bridge->ClickWatchAdBtn("Get500Coin", [&] { ++paid; });
  // A Ref tests false once its object is destroyed, so it can be checked afterwards where a plain
  // pointer would dangle.
  Ref<GameObject> duplicate(GameObject::Create("Util Copy"));
  duplicate->AddComponent<ReciveAndroidMsgUtil>();
  RunFrames(1);
  EXPECT_FALSE(duplicate);
  ASSERT_NE(GameObject::Find("Util"), nullptr);
  // The original receiver must still be the one answering after its duplicate has been removed.
  HostCalls("GetAndroidMsg", "RewardGet500Coin");
  EXPECT_EQ(paid, 1);

  // A receiver waking in another scene is kept (and marks that scene).
  SceneManager::Register("Other", [] {});
  SceneManager::LoadScene("Other");
  RunFrames(1);
  // Created after "Other" has loaded, because what counts is the scene in which the receiver
  // wakes.
  Ref<GameObject> other(GameObject::Create("Receiver In Other"));
  other->AddComponent<ReciveAndroidMsgUtil>();
  SceneManager::Register("Third", [] {});
  SceneManager::LoadScene("Third");
  // Leaving "Other" would destroy the object unless its receiver had made it persistent.
  RunFrames(2);
  EXPECT_TRUE(other);
  EXPECT_TRUE(other->IsPersistent());
}

TEST_F(BridgeTest, LoadSceneComponentReportsItsSceneWhenCreated) {
  // sceneName is assigned after AddComponent returns, so reading it during that call would be too
  // early; the report must still be out when LoadSceneNow returns.
  SceneManager::Register("Reported",
                         [] { GameObject::Create("Report")->AddComponent<LoadScene>()->sceneName = "MainMenu"; });
  SceneManager::LoadSceneNow("Reported");
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Desktop host: LoadMainMenu"));
  EXPECT_NE(GameObject::Find("Util"), nullptr) << "the component's wake-up creates the bridge";
}

TEST_F(BridgeTest, DeleteAllDataWipesPreferencesOnItsFirstFrameOnlyWhenSet) {
  // Both keys are written again in each round, so the second round does not depend on what the
  // first left behind.
  for (bool wipe : {false, true}) {
    Preferences::SetInt("ConsentGiven", 1);
    Preferences::SetInt("Vibrate", 0);
    GameObject* go = GameObject::Create("Wipe");
    // The flag is set after the component is added, which works because the wipe waits for the
    // first frame.
    go->AddComponent<DeleteAllData>()->isDeleteData = wipe;
    EXPECT_TRUE(Preferences::HasKey("ConsentGiven")) << "nothing happens before its first frame";
    RunFrames(1);
    EXPECT_EQ(Preferences::HasKey("ConsentGiven"), !wipe);
    EXPECT_EQ(Preferences::HasKey("Vibrate"), !wipe);
    // Removed at once, so that the first round's object is gone before the second round runs its
    // frame.
    DestroyImmediate(go);
  }
}

}  // namespace
