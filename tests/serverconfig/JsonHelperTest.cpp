#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "serverconfig/AdStatus.h"
#include "serverconfig/JsonHelper.h"
#include "serverconfig/NetworkAdData.h"
#include "serverconfig/SelectiveAdSequenceClass.h"

namespace {

TEST(JsonHelperTest, WrapsListsInAdsDataAndReadsThemBack) {
  std::vector<NetworkAdData> records{{"RewardedVideo", 0, 6, 5, 1}, {"Banner", 2, 1, 0, 0}};
  const std::string text = JsonHelper::ToJson(records);
  EXPECT_EQ(text, R"({"AdsData":[{"AdType":"RewardedVideo","AdIndex":0,"PrimaryValue":6,"SecondaryValue":5,"Alt":1},)"
                  R"({"AdType":"Banner","AdIndex":2,"PrimaryValue":1,"SecondaryValue":0,"Alt":0}]})");
  auto back = JsonHelper::FromJson<NetworkAdData>(JsonHelper::ToJson(records, true));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0].AdType, "RewardedVideo");
  EXPECT_EQ((*back)[0].PrimaryValue, 6);
  EXPECT_EQ((*back)[1].AdIndex, 2);
  EXPECT_NE(JsonHelper::ToJson(records, true).find("\n    \"AdsData\""), std::string::npos);
  EXPECT_EQ(JsonHelper::ToJson(std::vector<SelectiveAdSequenceClass>{}), R"({"AdsData":[]})");
}

TEST(JsonHelperTest, MembersMissingKeepDefaultsExtrasAreIgnored) {
  auto records = JsonHelper::FromJson<SelectiveAdSequenceClass>(
      R"({"AdsData":[{"sceneName":"MainMenu","extra":[1,2]},{"useIt":1,"adType":2}],"more":true})");
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ((*records)[0].sceneName, "MainMenu");
  EXPECT_EQ((*records)[0].useIt, 0);
  EXPECT_EQ((*records)[0].adType, 0);
  EXPECT_EQ((*records)[1].sceneName, "");
  EXPECT_EQ((*records)[1].useIt, 1);
  EXPECT_EQ((*records)[1].adType, 2);
}

// The text "3" is not converted to a number, so AdIndex stays 0. 1e300 and -99999999999 stop at
// the int limits, and 2.9 loses its fraction and becomes 2.
TEST(JsonHelperTest, WrongTypesKeepDefaultsAndLargeNumbersAreClamped) {
  Log::Capture log;
  auto records = JsonHelper::FromJson<NetworkAdData>(
      R"({"AdsData":[{"AdType":7,"AdIndex":"3","PrimaryValue":1e300,"SecondaryValue":-99999999999,"Alt":2.9}]})");
  ASSERT_TRUE(records);
  const NetworkAdData& d = (*records)[0];
  EXPECT_EQ(d.AdType, "");
  EXPECT_EQ(d.AdIndex, 0);
  EXPECT_EQ(d.PrimaryValue, 2147483647);
  EXPECT_EQ(d.SecondaryValue, -2147483648);
  EXPECT_EQ(d.Alt, 2);
  EXPECT_TRUE(log.AnyContaining("Advert configuration reply: field AdType has the wrong type"));
}

// The last two cases also fix the order of the checks. Forty nested brackets would fail as an item
// that is not an object, and the oversized text would fail for holding a string instead of an
// array, yet depth and size must be the reasons given.
TEST(JsonHelperTest, TextsThatAreNotTheExpectedShapeAreRefusedWithAReason) {
  struct Case {
    std::string text, reason;
  } cases[] = {
      {"", "not valid JSON"},
      {"<html>busy</html>", "not valid JSON"},
      {R"({"AdsData":[)", "not valid JSON"},
      {"[1,2]", "not a JSON object"},
      {R"({"adsdata":[]})", "no \"AdsData\" array"},
      {R"({"AdsData":{"sceneName":"MainMenu"}})", "no \"AdsData\" array"},
      {R"({"AdsData":[{"useIt":1},3]})", "an \"AdsData\" item is not an object"},
      {R"({"AdsData":[)" + std::string(40, '[') + std::string(40, ']') + "]}", "nested deeper than 32 levels"},
      {R"({"AdsData":")" + std::string(1 << 20, 'x') + R"("})", "larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    // Cut to 40 characters because one case is over a megabyte long.
    SCOPED_TRACE(c.text.substr(0, 40));
    std::string why;
    EXPECT_FALSE(JsonHelper::FromJson<SelectiveAdSequenceClass>(c.text, &why));
    EXPECT_EQ(why, c.reason);
  }
}

// The same object that is accepted bare is refused inside an array, and flags absent from it read
// as 0.
TEST(JsonHelperTest, StatusReplyIsOneObject) {
  auto only = AdStatus::FromReply(R"({"showAds":1})");
  ASSERT_TRUE(only);
  EXPECT_EQ(only->showAds, 1);
  EXPECT_EQ(only->showCrossPromoAds, 0);
  EXPECT_EQ(only->testAds, 0);
  std::string why;
  EXPECT_FALSE(AdStatus::FromReply(R"([{"showAds":1}])", &why));
  EXPECT_EQ(why, "not a JSON object");
  EXPECT_FALSE(AdStatus::FromReply("showAds=1", &why));
  EXPECT_EQ(why, "not valid JSON");
}

}  // namespace
