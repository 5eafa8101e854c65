/*
 * Runs the message bridge against a real JVM and checks both directions: the texts that reach the
 * Java host class, and the rewards paid when Java answers. A request sends "Reward" plus its key
 * and registers an action; the answer comes back through the channel class and is handled in a
 * later RunFrames, where the action runs. Each test selects its host with UseJvm before it asks
 * for the bridge. On the variant class path the tests call finishAdverts to release the answers,
 * which lets them look at the state in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/java/JvmFixture.h"

namespace {

// Start of the Info line logged for a payment; tests append the answer text to count payments of
// one reward.
const std::string kPaid = "<color=yellow>分发广告奖励!</color> ";

class BridgeJvmTest : public JvmFixture {};

TEST_F(BridgeJvmTest, RewardRequestedIsPaidOnceWhenTheJavaHostAnswers) {
  JvmHost& host = UseJvm(kHostJar);
  SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
  int coins = 0;
  bridge->ClickWatchAdBtn("Get500Coin", [&] { coins += 500; });
  EXPECT_EQ(Received(host), std::vector<std::string>{"RewardGet500Coin"});
  EXPECT_EQ(coins, 0) << "answers wait for the main thread between frames";

  RunFrames(1);
  EXPECT_EQ(coins, 500);
  EXPECT_EQ(log.Count(Log::Level::Info, kPaid + "RewardGet500Coin"), 1);
  // Further frames show that the payment was used up and does not run again.
  RunFrames(10);
  EXPECT_EQ(coins, 500);
  EXPECT_EQ(Errors(), 0);
}

// Registering the same key again replaces the action. Both requests still reach Java, but the
// answers run the second action once and the first one never.
TEST_F(BridgeJvmTest, TwoRequestsBeforeTheAnswerPayOnceWithTheSecondAction) {
  JvmHost& host = UseJvm(kVariantPath);
  SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
  std::vector<std::string> paid;
  bridge->ClickWatchAdBtn("DoubleCoinWatch", [&] { paid.push_back("first"); });
  bridge->ClickWatchAdBtn("DoubleCoinWatch", [&] { paid.push_back("second"); });
  RunFrames(3);
  EXPECT_TRUE(paid.empty()) << "the advert is still running";

  CallStatic(host, kHostClass, "finishAdverts", "()V");
  RunFrames(1);
  EXPECT_EQ(paid, std::vector<std::string>{"second"});
  EXPECT_EQ(Received(host), (std::vector<std::string>{"RewardDoubleCoinWatch", "RewardDoubleCoinWatch"}));
}

// The answer has to match the registered text exactly. One key comes back in lower case and the
// other without its "Reward" prefix; both are logged as errors, and neither action runs.
TEST_F(BridgeJvmTest, AnswerThatDiffersFromTheKeyPaysNothing) {
  JvmHost& host = UseJvm(kVariantPath);
  SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
  int paid = 0;
  bridge->ClickWatchAdBtn("LowerCoins", [&] { ++paid; });
  bridge->ClickWatchAdBtn("BareCoins", [&] { ++paid; });
  CallStatic(host, kHostClass, "finishAdverts", "()V");
  RunFrames(1);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "参数异常或未注册Action:rewardlowercoins"));
  EXPECT_TRUE(log.Contains(Log::Level::Error, "参数异常或未注册Action:BareCoins"));
  EXPECT_EQ(Errors(), 2);
}

// End of the warning for an answer that has no open request. It is a warning and not an error, so
// tests can still expect Errors() to be 0.
const std::string kUnasked = " came with no request waiting for it; nothing paid";

TEST_F(BridgeJvmTest, AnAnswerSentTwiceOrReplayedLaterPaysOnce) {
  JvmHost& host = UseJvm(kVariantPath);
  int coins = 0;
  SendMsgAndroidUtil::Instance()->ClickWatchAdBtn("TwiceCoins", [&] { coins += 500; });
  // For this key one call yields two answers: the first pays and closes the request, the second
  // gets the warning.
  CallStatic(host, kHostClass, "finishAdverts", "()V");
  RunFrames(1);
  EXPECT_EQ(coins, 500);
  EXPECT_EQ(log.Count(Log::Level::Info, kPaid + "RewardTwiceCoins"), 1);
  EXPECT_EQ(log.Count(Log::Level::Warning, "Reward answer RewardTwiceCoins" + kUnasked), 1);

  // The old answer, replayed by the host long after.
  RunFrames(120);
  JavaSends(host, "Util", "GetAndroidMsg", "RewardTwiceCoins");
  RunFrames(1);
  EXPECT_EQ(coins, 500);
  // The count is cumulative: one warning from the duplicate and one from the replay.
  EXPECT_EQ(log.Count(Log::Level::Warning, "Reward answer RewardTwiceCoins" + kUnasked), 2);
  EXPECT_EQ(Errors(), 0);

  // Asked again, it pays again: once.
  SendMsgAndroidUtil::Instance()->ClickWatchAdBtn("TwiceCoins", [&] { coins += 500; });
  CallStatic(host, kHostClass, "finishAdverts", "()V");
  RunFrames(1);
  EXPECT_EQ(coins, 1000);
}

TEST_F(BridgeJvmTest, AnswersFromManyHostThreadsAtOncePayOnce) {
  JvmHost& host = UseJvm(kVariantPath);
  int coins = 0;
  SendMsgAndroidUtil::Instance()->ClickWatchAdBtn("Get500Coin", [&] { coins += 500; });
  // The flood sends the same answer 64 times: one copy pays and the remaining 63 are refused.
  CallStatic(host, "spintops.test.Flood", "sendAtOnce", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
             {"Util", "GetAndroidMsg", "RewardGet500Coin"});
  RunFrames(2);
  EXPECT_EQ(coins, 500);
  EXPECT_EQ(log.Count(Log::Level::Info, kPaid + "RewardGet500Coin"), 1);
  EXPECT_EQ(log.Count(Log::Level::Warning, "Reward answer RewardGet500Coin" + kUnasked), 63);

  // Nobody asked: every copy is refused, none pays.
  CallStatic(host, "spintops.test.Flood", "sendAtOnce", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
             {"Util", "GetAndroidMsg", "RewardGet500Coin"});
  RunFrames(2);
  EXPECT_EQ(coins, 500);
  // The second flood has no request behind it, so its 64 copies are refused too: 63 + 64 = 127.
  EXPECT_EQ(log.Count(Log::Level::Warning, "Reward answer RewardGet500Coin" + kUnasked), 127);
}

TEST_F(BridgeJvmTest, EverySenderTextArrivesExactlyOnTheJavaSide) {
  JvmHost& host = UseJvm(kHostJar);
  SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
  bridge->ClickStatePoint("第3关");
  bridge->ClickOpenSettingBtn(true);
  bridge->ClickOpenSettingBtn(false);
  bridge->ClickPauseBtn(true);
  bridge->ClickPauseBtn(false);
  bridge->ClickSelectBtn("StartGameBtn");
  bridge->ClickSkillUpBtn("Speed");
  bridge->ClickUseSkillBtn();
  bridge->ClickOpenUIBtn("SelectionCharacterPanel", true);
  bridge->ClickOpenUIBtn("SelectionCharacterPanel", false);
  // An empty panel name is still sent, leaving the bare prefix "Open" or "Close".
  bridge->ClickOpenUIBtn("", true);
  bridge->ClickOpenUIBtn("", false);
  bridge->ClickWatchAdBtn("Get500Coin", [] {});
  bridge->LoadScene("MainMenu");
  // The emoji lies outside the basic plane, where JNI's modified UTF-8 differs from standard
  // UTF-8, so a plain byte copy would not survive the trip.
  bridge->ClickSelectBtn("🎯 Ünïcode");
  // Comparing the whole list checks order, wording and the absence of extra messages at once.
  EXPECT_EQ(Received(host),
            (std::vector<std::string>{"State第3关", "OpenSetting", "CloseSetting", "PauseGame", "ContinueGame",
                                      "ClickStartGameBtn", "SkillUpSpeed", "UseSkillBtn", "OpenSelectionCharacterPanel",
                                      "CloseSelectionCharacterPanel", "Open", "Close", "RewardGet500Coin",
                                      "LoadMainMenu", "Click🎯 Ünïcode"}));
  EXPECT_EQ(Errors(), 0);
}

TEST_F(BridgeJvmTest, MissingHostClassLogsOnceSkipsSendsAndKeepsRegistrations) {
  JvmHost& host = UseJvm(kChannelOnlyJar);
  SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
  EXPECT_EQ(log.Count(Log::Level::Error, "JavaObject异常"), 1);
  // Taken after the one failure to create the Java object, so that the sends below can be shown to
  // add no further errors.
  const int errorsAfterBinding = Errors();
  int paid = 0;
  bridge->ClickSelectBtn("GameWin");
  bridge->ClickWatchAdBtn("Get500Coin", [&] { ++paid; });
  bridge->LoadScene("MainMenu");
  EXPECT_EQ(Errors(), errorsAfterBinding) << "sends are skipped silently";
  // The action is stored under the prefixed text, which is also what the answer carries, even
  // though nothing was sent to Java.
  EXPECT_TRUE(bridge->CheckRegister("RewardGet500Coin"));

  // The host can still call back through the channel, and the reward is paid.
  JavaSends(host, "Util", "GetAndroidMsg", "RewardGet500Coin");
  RunFrames(1);
  EXPECT_EQ(paid, 1);
}

}  // namespace
