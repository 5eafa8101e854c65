/*
 * Checks the custom reward, where the host's text carries a count: the part after the last "m", or
 * the whole text if there is none, is parsed as a 32-bit integer and handed to the registered
 * action. The base fixture removes the host and registers nothing; the derived one adds an action
 * that records the counts, so the suites differ just in whether an action exists.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/bridge/BridgeFixture.h"

namespace {

class NoCustomRewardActionTest : public BridgeFixture {
 protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    JavaHost::Select(nullptr);
  }
  std::vector<int> counts;
};

class CustomRewardTest : public NoCustomRewardActionTest {
 protected:
  void SetUp() override {
    // The base comes first, because it removes the host before Instance() binds to one.
    NoCustomRewardActionTest::SetUp();
    SendMsgAndroidUtil::Instance()->AddCustomAdReward([this](int n) { counts.push_back(n); });
  }
};

struct Case {
  const char* text;
  std::optional<int> dispatched;  // the count paid, or nothing
  const char* error;              // the error logged instead, or null
};

TEST_F(CustomRewardTest, CountAfterTheLastMIsPaidAndAnythingElseIsRefused) {
  // "RewardGem5m5" shows why the last "m" decides: a split at the first would leave "5m5", which
  // is no number. Zero and negative counts parse but are refused as amounts, while a count one
  // past either 32-bit limit is a format error.
  const Case cases[] = {
      {"RewardGem5m5", 5, nullptr},
      {"m12m7", 7, nullptr},
      {"25", 25, nullptr},
      {"Coinsm2147483647", 2147483647, nullptr},
      {"Coinsm0", std::nullopt, "数量异常:0"},
      {"Coinsm-3", std::nullopt, "数量异常:-3"},
      {"-2147483648", std::nullopt, "数量异常:-2147483648"},
      {"Coinsm", std::nullopt, "未添加数量!"},
      {"5m", std::nullopt, "未添加数量!"},
      {"", std::nullopt, "未添加数量!"},
      {"Coinsm2147483648", std::nullopt, "数量格式异常:2147483648"},
      {"Coinsm-2147483649", std::nullopt, "数量格式异常:-2147483649"},
      {"Coinsm99999999999999999999", std::nullopt, "数量格式异常:99999999999999999999"},
      {"Coinsm5x", std::nullopt, "数量格式异常:5x"},
      {"Coinsm 5", std::nullopt, "数量格式异常: 5"},
      {"Coinsm+5", std::nullopt, "数量格式异常:+5"},
      {"Coinsm5.0", std::nullopt, "数量格式异常:5.0"},
      {"Coins", std::nullopt, "数量格式异常:Coins"},
  };
  for (const Case& c : cases) {
    counts.clear();
    // Binding without a host logged an error during SetUp. Clearing here makes Errors() count this
    // text's outcome alone.
    log.Clear();
    HostCalls("CustomReward", c.text);
    if (c.dispatched) {
      EXPECT_EQ(counts, std::vector<int>{*c.dispatched}) << c.text;
      EXPECT_TRUE(log.Contains(Log::Level::Info, "分发自定义奖励!")) << c.text;
      EXPECT_EQ(Errors(), 0) << c.text;
    } else {
      EXPECT_TRUE(counts.empty()) << c.text;
      EXPECT_TRUE(log.Contains(Log::Level::Error, c.error)) << c.text;
      EXPECT_EQ(Errors(), 1) << c.text;
      EXPECT_FALSE(log.Contains(Log::Level::Info, "分发自定义奖励!")) << c.text;
    }
  }
}

TEST_F(CustomRewardTest, ActionIsReplacedNeverCleared) {
  SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
  bridge->AddCustomAdReward(nullptr);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "添加的事件为空!"));
  HostCalls("CustomReward", "m3");
  EXPECT_EQ(counts, std::vector<int>{3}) << "the empty action changed nothing";

  std::vector<int> later;
  bridge->AddCustomAdReward([&](int n) { later.push_back(n); });
  HostCalls("CustomReward", "m4");
  EXPECT_EQ(counts, std::vector<int>{3});
  EXPECT_EQ(later, std::vector<int>{4});
}

TEST_F(NoCustomRewardActionTest, NoRegisteredActionLogsActionError) {
  // Creates "Util" with its receiver, so that the posted message has a target.
  SendMsgAndroidUtil::Instance();
  HostCalls("CustomReward", "m3");
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Action异常!"));
  EXPECT_TRUE(counts.empty());
}

}  // namespace
