/*
 * Checks how PWSettings is loaded, chosen from and changed. Tests write a JSON asset into their
 * own folder, or turn to the shipped one; either step unloads the settings, so the next access
 * reads them afresh. The Fetch calls then pick the record for the current device's store, and come
 * back empty when the asset has none. Later tests change the loaded instance directly: copying
 * store identifiers into network records, appending rewarded sequences and turning logging on.
 */
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

#include "monetization/PWSettings.h"
#include "monetization/Pursewise.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Log.h"
#include "tests/monetization/SettingsFixture.h"

namespace {

using AdvertType = RewardedAdSequence::AdvertType;

class PWSettingsTest : public SettingsFixture {
 protected:
  // Reads through the accessors where there is one, so it covers loading as well as the default
  // values. Each network record must be absent, which is different from present with blank
  // identifiers.
  static void ExpectDefaults() {
    const PWSettings& s = *PWSettings::Instance();
    EXPECT_FALSE(PWSettings::IsShowLogsEnabled());
    EXPECT_FALSE(PWSettings::IsTestModeEnabled());
    EXPECT_EQ(PWSettings::GetProjectBrand(), PWSettings::BrandNames::Glimmerbay);
    EXPECT_EQ(PWSettings::FetchBannerSize(), PWSettings::BannerSizes::SMART);
    EXPECT_EQ(PWSettings::FetchBannerPosition(), PWSettings::BannerPositions::TOP);
    EXPECT_EQ(PWSettings::GetPellamIconPosition(), PWSettings::IconPosition::BottomLeft);
    EXPECT_EQ(PWSettings::GetUserSignature(), "");
    EXPECT_TRUE(s.RewardedAdSequences.empty());
    EXPECT_EQ(s.GooglePlayStoreIds, AdIds{});
    EXPECT_FALSE(PWSettings::FetchAdMobIDs());
    EXPECT_FALSE(PWSettings::FetchAdColonyIDs());
    EXPECT_FALSE(PWSettings::FetchAppLovinIDs());
    EXPECT_FALSE(PWSettings::FetchHeyzapIDs());
    EXPECT_FALSE(PWSettings::FetchLeadboltIDs());
    EXPECT_FALSE(PWSettings::FetchVantorAdsIDs());
    EXPECT_FALSE(PWSettings::FetchVungleIDs());
  }
};

TEST_F(PWSettingsTest, AMissingOrUnreadableAssetGivesTheDefaults) {
  // Run first with no asset written at all, the missing-file case.
  ExpectDefaults();
  // The first text sets ShowLogs to true before it breaks off, yet the default false is expected,
  // so nothing from a half-read asset is kept. The others are valid JSON of the wrong kind, no
  // text at all, and bytes that are not JSON.
  for (const char* text : {"{\"ShowLogs\": true,", "[1, 2]", "\"text\"", "", "\x89PNG\r\n"}) {
    SCOPED_TRACE(text);
    WriteAsset(text);
    ExpectDefaults();
  }
}

TEST_F(PWSettingsTest, FieldsLoadByNameAndWrongTypesKeepTheirDefaults) {
  // Mixes good and bad fields in one asset, to show that a bad one costs only itself: TestMode and
  // UserSignature must load although ShowLogs beside them is a string.
  WriteAsset(R"({"ShowLogs": "yes", "TestMode": true, "Brand": 2, "BannerSize": 7, "BannerPosition": 1,
                 "IconAdPosition": 1, "UserSignature": "sig",
                 "RewardedAdSequences": [{"Alt": true, "Index": 3, "PrimaryNetwork": 6, "SecondaryNetwork": 4}, 9],
                 "VungleGooglePlay": {"AppID": "a", "InterstitialPlacementID": "i", "RewardedVideoPlacementID": "r"},
                 "AdMobGooglePlay": "not a record",
                 "GooglePlayStoreIds": {"vungleAppId": "v", "facebookBanner": 5}})");
  // Begins before the first access, because the asset is read then and the warnings are written
  // during that read.
  Log::Capture log;
  EXPECT_FALSE(PWSettings::IsShowLogsEnabled());
  EXPECT_TRUE(PWSettings::IsTestModeEnabled());
  EXPECT_EQ(PWSettings::GetProjectBrand(), PWSettings::BrandNames::Quarrytop);
  EXPECT_EQ(PWSettings::FetchBannerSize(), PWSettings::BannerSizes::SMART) << "7 is no size";
  EXPECT_EQ(PWSettings::FetchBannerPosition(), PWSettings::BannerPositions::BOTTOM);
  EXPECT_EQ(PWSettings::GetPellamIconPosition(), PWSettings::IconPosition::BottomRight);
  EXPECT_EQ(PWSettings::GetUserSignature(), "sig");
  // The array has two elements, but the bare 9 is no record and is dropped, leaving one.
  ASSERT_EQ(PWSettings::Instance()->RewardedAdSequences.size(), 1u);
  // Network numbers in a sequence are kept as they are, so 4 comes through as a plain cast.
  EXPECT_EQ(PWSettings::Instance()->RewardedAdSequences[0],
            RewardedAdSequence(true, 3, AdvertType::VUNGLEREWARDEDVIDEO, static_cast<AdvertType>(4)));
  EXPECT_EQ(PWSettings::FetchVungleIDs(), VungleIDs("a", "i", "r"));
  // A record given as text counts as absent, not as a record with blank fields.
  EXPECT_FALSE(PWSettings::FetchAdMobIDs());
  // Inside a nested record the rule is the same: the string loads, while its neighbour
  // facebookBanner, a number, is reported and skipped.
  EXPECT_EQ(PWSettings::Instance()->GooglePlayStoreIds.vungleAppId, "v");
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "PWSettings: field ShowLogs has the wrong type; keeping its default"));
  EXPECT_TRUE(
      log.Contains(Log::Level::Warning, "PWSettings: field facebookBanner has the wrong type; keeping its default"));
}

TEST_F(PWSettingsTest, TheShippedAssetCarriesEachNetworksPublishedTestIdentifiers) {
  UseShippedAssets();
  const PWSettings& s = *PWSettings::Instance();
  EXPECT_TRUE(PWSettings::IsShowLogsEnabled());
  EXPECT_TRUE(PWSettings::IsTestModeEnabled());
  EXPECT_EQ(PWSettings::GetProjectBrand(), PWSettings::BrandNames::Glimmerbay);
  ASSERT_TRUE(PWSettings::FetchVantorAdsIDs());
  ASSERT_TRUE(PWSettings::FetchVungleIDs());
  // regex_match has to cover the whole string, so a stray space or a missing digit in the asset
  // fails, not just a wrong start.
  const std::regex adMobUnit("ca-app-pub-[0-9]{16}/[0-9]{10}");
  const auto& t = s.TestIdentifiers;
  EXPECT_EQ(t.AdMob.AppID, "");
  for (const std::string& unit :
       {t.AdMob.BannerAdUnit, t.AdMob.InterstitalAdUnit, t.AdMob.RewardedVideoAdUnit, t.AdMob.NativeAdvancedAdUnit}) {
    EXPECT_TRUE(std::regex_match(unit, adMobUnit)) << unit;
  }
  EXPECT_TRUE(std::regex_match(t.AdColony.AppID, std::regex("app[0-9a-f]{22}"))) << t.AdColony.AppID;
  EXPECT_TRUE(std::regex_match(t.AdColony.InterstitalZoneID, std::regex("vz[0-9a-f]{22}")));
  EXPECT_TRUE(std::regex_match(t.Vungle.AppID, std::regex("[0-9a-f]{24}")));
  EXPECT_TRUE(std::regex_match(t.Vungle.InterstitialPlacementID, std::regex("[A-Z0-9]+")));
  EXPECT_TRUE(std::regex_match(t.Vungle.RewardedVideoPlacementID, std::regex("[A-Z0-9]+")));
  // The asset's copy matches the built-in one, so a stripped asset still tests with them.
  const PWSettings::NetworkTestIDs builtIn;
  EXPECT_EQ(t.AdMob, builtIn.AdMob);
  EXPECT_EQ(t.AdColony, builtIn.AdColony);
  EXPECT_EQ(t.Vungle, builtIn.Vungle);
}

TEST_F(PWSettingsTest, AnAmazonModelSelectsTheAmazonRecords) {
  // AdMob and Vungle have a record for both stores, AdColony only for Google Play and VantorAds
  // only for Amazon. The two lopsided ones show that a missing record is not filled from the other
  // store.
  WriteAsset(R"({"AdMobGooglePlay": {"AppID": "play"}, "AdMobAmazonStore": {"AppID": "amazon"},
                 "VungleGooglePlay": {"AppID": "play"}, "VungleAmazonStore": {"AppID": "amazon"},
                 "AdColonyGooglePlay": {"AppID": "play"}, "VantorAdsAmazonStore": {"AppID": "amazon"}})");
  struct Case {
    const char* model;
    bool amazon;
  };
  // The name may stand anywhere in the model, as "Amazon" or "amazon", but all capitals do not
  // count: "xAmazonx" matches and "AMAZON FIRE" does not.
  for (Case c : {Case{"Amazon KFTRWI", true}, Case{"Fire by amazon", true}, Case{"xAmazonx", true},
                 Case{"AMAZON FIRE", false}, Case{"Pixel 7", false}, Case{"", false}}) {
    SCOPED_TRACE(c.model);
    // The settings are not reloaded between cases, so the store has to be chosen at each call from
    // the current model and not fixed at load time.
    DeviceInfo::SetModel(c.model);
    EXPECT_EQ(PWSettings::IsAmazonDevice(), c.amazon);
    const std::string store = c.amazon ? "amazon" : "play";
    EXPECT_EQ(PWSettings::FetchAdMobIDs()->AppID, store);
    EXPECT_EQ(PWSettings::FetchVungleIDs()->AppID, store);
    EXPECT_EQ(PWSettings::FetchAdColonyIDs().has_value(), !c.amazon) << "no Amazon record in this asset";
    EXPECT_EQ(PWSettings::FetchVantorAdsIDs().has_value(), c.amazon);
  }
}

TEST_F(PWSettingsTest, SetupCopiesEachStoresIdentifiersAndResetEmptiesThem) {
  PWSettings& s = *PWSettings::Instance();
  // Gives every field its own text, with a prefix for the store, so a copy from the wrong field or
  // store shows: "g.am-b" can only be Google Play's banner.
  auto ids = [](const std::string& p) {
    AdIds a;
    a.admobAppId = p + "am-app";
    a.admobBanner = p + "am-b";
    a.admobInterstitial = p + "am-i";
    a.admobRewardedVideo = p + "am-r";
    a.admobNativeExpress = p + "am-n";
    a.adColonyAppId = p + "ac-app";
    a.adColonyInterstitalZoneIDZoneId = p + "ac-z";
    a.applovinSDKKey = p + "al";
    a.facebookBanner = p + "fb";
    a.heyzappublisherID = p + "hz";
    a.leadboltAPIKey = p + "lb";
    a.vantorAdsAppId = p + "va";
    a.vungleAppId = p + "vu-app";
    a.vungleInterstitialPlacementID = p + "vu-i";
    a.vungleRewardedVideoPlacementID = p + "vu-r";
    return a;
  };
  s.GooglePlayStoreIds = ids("g.");
  s.AmazonStoreIds = ids("z.");
  s.AppleStoreIds = ids("a.");
  s.IconAdPosition = PWSettings::IconPosition::BottomRight;
  s.SetupAdNetworkIDs();

  // Samples each network at least once and spreads the checks over the three stores, so a mix-up
  // between stores is likely to be caught as well as one between fields.
  EXPECT_EQ(s.AdMobGooglePlay, AdMobIDs("g.am-app", "g.am-b", "g.am-i", "g.am-r", "g.am-n"));
  EXPECT_EQ(s.AdColonyAmazonStore, AdColonyIDs("z.ac-app", "z.ac-z"));
  EXPECT_EQ(s.AppLovinAppleStore, AppLovinIDs("a.al"));
  EXPECT_EQ(s.HeyzapGooglePlay, HeyzapIDs("g.hz"));
  EXPECT_EQ(s.LeadboltAmazonStore, LeadboltIDs("z.lb"));
  EXPECT_EQ(s.VantorAdsAppleStore, VantorAdsIDs("a.va"));
  EXPECT_EQ(s.VungleGooglePlay, VungleIDs("g.vu-app", "g.vu-i", "g.vu-r"));
  EXPECT_EQ(s.VungleAppleStore, VungleIDs("a.vu-app", "a.vu-i", "a.vu-r"));

  // Reset leaves each record checked here in place with blank identifiers. An absent record would
  // not compare equal to a default-constructed one.
  s.ResetAdNetworkIDs();
  EXPECT_EQ(s.AdMobGooglePlay, AdMobIDs());
  EXPECT_EQ(s.AdColonyAmazonStore, AdColonyIDs());
  EXPECT_EQ(s.AppLovinAppleStore, AppLovinIDs());
  EXPECT_EQ(s.HeyzapAmazonStore, HeyzapIDs());
  EXPECT_EQ(s.LeadboltGooglePlay, LeadboltIDs());
  EXPECT_EQ(s.VantorAdsGooglePlay, VantorAdsIDs());
  EXPECT_EQ(s.VungleAmazonStore, VungleIDs());
  EXPECT_EQ(s.IconAdPosition, PWSettings::IconPosition::BottomRight) << "untouched";
  // The source records survive, so the setup step could fill the network records again from them.
  EXPECT_EQ(s.GooglePlayStoreIds, ids("g.")) << "the store records stay";

  s.EnableSaveButton();
  EXPECT_TRUE(s.EnableSave);
  s.SaveButton2();
  EXPECT_FALSE(s.EnableSave);
  PWSettings::SetTestMode(true);
  EXPECT_TRUE(PWSettings::IsTestModeEnabled());
}

TEST_F(PWSettingsTest, RewardedSequencesAppendAndAreReadByListPosition) {
  // Arguments are the alternate flag, the index, then the primary and secondary network numbers; 5
  // and 6 become VantorAds and Vungle below.
  PWSettings::OverrideRewardedVideoNetworkSequence(false, 7, 5, 6);
  PWSettings::OverrideRewardedVideoNetworkSequence(true, 7, 1, 2);
  // The banner, interstitial and native overrides, and the reset after them, must leave the
  // rewarded list alone: it still holds its two records afterwards.
  PWSettings::OverridBannerNetworkSequence(true, 0, 1, 1);
  PWSettings::OverrideInterstitialNetworkSequence(true, 0, 1, 1);
  PWSettings::OverrideNativeAdNetworkSequence(true, 0, 1, 1);
  PWSettings::ResetNetworkSequences();

  const auto& list = PWSettings::Instance()->RewardedAdSequences;
  ASSERT_EQ(list.size(), 2u) << "the same index twice leaves two records";
  EXPECT_EQ(list[0], RewardedAdSequence(false, 7, AdvertType::VANTORADSREWARDEDVIDEO, AdvertType::VUNGLEREWARDEDVIDEO));
  // 0 is the place in the list. Both records carry index 7, so that index could not tell them
  // apart.
  EXPECT_EQ(PWSettings::GetPrimaryRewardedVideoAdSequence(0), AdvertType::VANTORADSREWARDEDVIDEO);
  EXPECT_EQ(PWSettings::GetSecondaryRewardedVideoAdSequence(0), AdvertType::VUNGLEREWARDEDVIDEO);
  EXPECT_EQ(PWSettings::GetPrimaryRewardedVideoAdSequenceName(0), "VANTORADSREWARDEDVIDEO");
  EXPECT_EQ(PWSettings::GetSecondaryRewardedVideoAdSequenceName(0), "VUNGLEREWARDEDVIDEO");
  EXPECT_EQ(PWSettings::GetPrimaryRewardedVideoAdSequenceName(1), "ADMOBREWARDEDVIDEO");
  EXPECT_EQ(PWSettings::GetSecondaryRewardedVideoAdSequenceName(1), "2") << "an unnamed value reads as its number";

  // 2 is one past the last record, and 7 is the index stored in both; it throws all the same,
  // because lookups ignore the stored index.
  for (int position : {-1, 2, 7}) {
    SCOPED_TRACE(position);
    EXPECT_THROW(PWSettings::GetPrimaryRewardedVideoAdSequence(position), std::out_of_range);
    EXPECT_THROW(PWSettings::GetSecondaryRewardedVideoAdSequenceName(position), std::out_of_range);
  }
}

TEST_F(PWSettingsTest, ThePackageLogsOnlyWhileTheSwitchIsOn) {
  Log::Capture log;
  Pursewise::ShowMessage("hidden");
  Pursewise::ShowWarning("hidden");
  Pursewise::ShowError("hidden");
  EXPECT_TRUE(log.Entries().empty());

  // Turned on in the settings already loaded, and the very next message appears, so the switch is
  // consulted per message.
  LogsOn();
  Pursewise::ShowMessage("one");
  Pursewise::ShowWarning("two");
  Pursewise::ShowError("three");
  // Exactly three, so no message is also written a second time at another level.
  ASSERT_EQ(log.Entries().size(), 3u);
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Pursewise: one"));
  // Warnings and errors from the package are written at Info level like plain messages, so
  // filtering the log by level will not find them.
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Pursewise: two"));
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Pursewise: three"));
}

}  // namespace
