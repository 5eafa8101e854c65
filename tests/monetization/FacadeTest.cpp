/*
 * Drives the Pursewise facade from initialisation to rewarded payout, on the desktop advert
 * services. InitializePW adds the analytics and network adapters as components of the facade's own
 * object and hands them identifiers and consent, so tests change PWSettings before calling it.
 * Adverts become ready only as frames run, which is why most display tests let time pass between
 * initialising and showing. Outcomes are read from three places: the adapters' fields, the
 * package's log lines, and the fixture's count of completion events.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "monetization/PW_AdColony.h"
#include "monetization/PW_AdMob.h"
#include "monetization/PW_GameAnalytics.h"
#include "monetization/PW_VantorAds.h"
#include "monetization/PW_Vungle.h"
#include "monetization/Pursewise.h"
#include "platform/ads/DesktopVideoNetworkClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/monetization/SettingsFixture.h"

namespace {

using AdvertType = RewardedAdSequence::AdvertType;

class FacadeTest : public FacadeFixture {
 protected:
  // Long enough for the desktop services to start and load every placement.
  void LetNetworksLoad() { RunSeconds(2.0f); }
};

TEST_F(FacadeTest, InitialisationAddsAnalyticsThenTheFourNetworksInOrder) {
  EXPECT_FALSE(facade->IsInitialized());
  facade->InitializePW(true);
  EXPECT_TRUE(facade->IsInitialized());
  // The whole list is compared, so an extra line or a changed order fails. The closing "Rewarded"
  // comes from Vungle's set-up and says that a rewarded placement was given; the next test gets
  // "Not Rewarded" by leaving it blank.
  EXPECT_EQ(PackageLines(), (std::vector<std::string>{
                                "Initializing Analytics!", "Setting up GameAnalytics !", "Initializing Ad Networks!",
                                "Setting up AdMob !", "AdMob: Requesting Banner Ad.",
                                "AdMob: Requesting Interstitial Ad.", "AdMob: Requesting Rewarded Video Ad.",
                                "Setting up AdColony !", "Setting up VantorAds !", "Setting up Vungle !", "Rewarded"}));
  GameObject* go = facade->gameObject();
  EXPECT_EQ(facade->_GameAnalytics.get(), go->GetComponent<PW_GameAnalytics>());
  EXPECT_EQ(facade->_AdMob.get(), go->GetComponent<PW_AdMob>());
  EXPECT_EQ(facade->_AdColony.get(), go->GetComponent<PW_AdColony>());
  EXPECT_EQ(facade->_VantorAds.get(), go->GetComponent<PW_VantorAds>());
  EXPECT_EQ(facade->_Vungle.get(), go->GetComponent<PW_Vungle>());
  EXPECT_FALSE(facade->_GameAnalytics->GameAnalyticsTemplate) << "no analytics set-up object is shipped";

  // Test mode swapped in each network's published test identifiers.
  const PWSettings::NetworkTestIDs test;
  // The expected values come from a default-constructed NetworkTestIDs, so this compares against
  // the built-in identifiers and not those read from the asset.
  EXPECT_EQ(facade->_AdMob->AdIDs, test.AdMob);
  EXPECT_EQ(facade->_AdMob->AdIDs.AppID, "");
  EXPECT_TRUE(facade->_AdMob->testMode);
  EXPECT_EQ(facade->_AdMob->ConsentAvailable, 1);
  EXPECT_EQ(facade->_AdColony->AdIDs, test.AdColony);
  EXPECT_TRUE(facade->_AdColony->consentGiven);
  // VantorAds keeps the identifiers of its store record even in test mode, unlike the three
  // networks compared with the test set.
  EXPECT_EQ(facade->_VantorAds->AdIDs, *PWSettings::FetchVantorAdsIDs()) << "the service has no test identifiers";
  EXPECT_EQ(facade->_VantorAds->consentMetaData["gdpr"]["consent"], "True");
  EXPECT_EQ(facade->_Vungle->AdIDs, test.Vungle);
  // Each placement is entered as not ready during set-up. The two availability checks at the end
  // turn true only after the load time has run.
  EXPECT_EQ(facade->_Vungle->placements,
            (std::map<std::string, bool>{{"DEFAULT18080", false}, {"PLMT03R02739", false}}));

  // Drops the set-up lines, so the next comparison sees just what loading itself writes.
  log.Clear();
  LetNetworksLoad();
  EXPECT_EQ(PackageLines(), std::vector<std::string>{"Vungle SDK Initialized !"});
  EXPECT_TRUE(facade->_Vungle->CheckInterstitialAdAvailability());
  EXPECT_TRUE(facade->_Vungle->CheckRewardedVideoAdAvailability());
}

TEST_F(FacadeTest, WithoutTestModeTheStoresOwnIdentifiersAreUsed) {
  // Changed before InitializePW, which passes the identifiers on to the adapters as it creates
  // them.
  PWSettings& s = *PWSettings::Instance();
  s.TestMode = false;
  s.AdMobGooglePlay = AdMobIDs("app", "b", "i", "", "n");
  s.VungleGooglePlay = VungleIDs("vungle-app", "INTER1", "");
  // An absent record must give the adapter blank identifiers and must not stop the initialisation
  // of the networks after it.
  s.AdColonyGooglePlay.reset();  // a store without a record: empty identifiers
  facade->InitializePW(false);
  EXPECT_EQ(facade->_AdMob->AdIDs, AdMobIDs("app", "b", "i", "", "n"));
  EXPECT_EQ(facade->_AdMob->ConsentAvailable, 0);
  EXPECT_EQ(facade->_AdColony->AdIDs, AdColonyIDs());
  // A blank placement gets no entry in the map: the interstitial is listed, the empty rewarded one
  // is not.
  EXPECT_EQ(facade->_Vungle->placements, (std::map<std::string, bool>{{"INTER1", false}}));
  EXPECT_EQ(facade->_VantorAds->consentMetaData["gdpr"]["consent"], "False");
  const auto lines = PackageLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "AdMob: Requesting Rewarded Video Ad."), 0)
      << "no rewarded unit, no request";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Not Rewarded"), 1);
}

TEST_F(FacadeTest, TestModeFillsAMissingVunglePlacementAndConsentReachesTheClient) {
  // The shipped settings have test mode on, so the same blank rewarded placement that left one
  // entry in the test above now ends with two, and set-up reports "Rewarded".
  PWSettings::Instance()->VungleGooglePlay = VungleIDs("vungle-app", "INTER1", "");
  facade->InitializePW(false);
  EXPECT_EQ(facade->_Vungle->placements.size(), 2u);
  const auto lines = PackageLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Rewarded"), 1);
  EXPECT_EQ(facade->_Vungle->consentState, VideoNetworkClient::Consent::Denied);
  EXPECT_EQ(VideoNetworkClient::Get().GetConsentStatus(), VideoNetworkClient::Consent::Denied);
  // Initialising the adapter again with consent given replaces the earlier refusal at the client,
  // so a changed answer does get through.
  facade->_Vungle->InitializeNetwork(facade->_Vungle->AdIDs, true);
  EXPECT_EQ(VideoNetworkClient::Get().GetConsentStatus(), VideoNetworkClient::Consent::Accepted);
}

TEST_F(FacadeTest, RewardedDispatchByNetworkValue) {
  struct Case {
    int network;
    bool check;
    bool display;
  };
  // Values on both sides of the enum and at the limits of int must be refused without harm. 3
  // differs from the rest: its availability check says yes, but its display says no.
  const std::vector<Case> cases = {{INT_MIN, false, false}, {-1, false, false}, {0, false, false},      {1, true, true},
                                   {2, false, false},       {3, true, false},   {4, false, false},      {5, true, true},
                                   {6, true, true},         {7, false, false},  {INT_MAX, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    // Before initialisation there is no adapter to ask, so check and display are false for every
    // row. IsRewardedVideoAvailable is a separate answer, true for the same numbers, so it says
    // nothing about whether a video can be shown.
    EXPECT_FALSE(facade->CheckRewardedVideoAdAvailability(static_cast<AdvertType>(c.network))) << "no adapters yet";
    EXPECT_FALSE(facade->DisplayRewardedVideoAd(static_cast<AdvertType>(c.network)));
    EXPECT_TRUE(facade->IsRewardedVideoAvailable(c.network));
  }
  facade->InitializePW(true);
  LetNetworksLoad();
  // All availability answers are collected before the first display, so a video already playing
  // cannot affect them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    EXPECT_EQ(facade->CheckRewardedVideoAdAvailability(static_cast<AdvertType>(c.network)), c.check);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    EXPECT_EQ(facade->DisplayRewardedVideoAd(static_cast<AdvertType>(c.network)), c.display);
  }
  // The two started videos end and pay through the completion event, once each.
  RunSeconds(DesktopVideoNetworkClient::kVideoSeconds + 0.5f);
  // Three displays answered true, 1, 5 and 6, but only VantorAds (5) and Vungle (6) started a
  // video. AdMob's yes brings no completion, hence 2 and not 3.
  EXPECT_EQ(completions, 2);
  const auto lines = PackageLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Displaying VantorAds Rewarded Video."), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Displaying Vungle Rewarded Video."), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Vantor Ads: Video was completed."), 1);
}

// No frame runs between initialising and the display calls, so no placement has had time to load.
TEST_F(FacadeTest, ADisplayWithoutAReadyAdvertAnswersFalse) {
  facade->InitializePW(true);
  // Nothing has loaded yet: the Vungle show asks for a load instead.
  EXPECT_FALSE(facade->DisplayRewardedVideoAd(AdvertType::VANTORADSREWARDEDVIDEO));
  EXPECT_FALSE(facade->DisplayRewardedVideoAd(AdvertType::VUNGLEREWARDEDVIDEO));
  EXPECT_FALSE(facade->_Vungle->ShowRewardedVideoAd());
  EXPECT_FALSE(facade->_Vungle->ShowInterstitialAd());
  // A true answer here is no sign that a reward will follow: the count is still 0 after the time
  // run below.
  EXPECT_TRUE(facade->DisplayRewardedVideoAd(AdvertType::ADMOBREWARDEDVIDEO)) << "AdMob shows nothing and says yes";
  RunSeconds(1.0f);
  EXPECT_EQ(completions, 0);
}

// The second call does not replace the adapters on the object; it adds another set beside them and
// moves the facade's fields to the new ones.
TEST_F(FacadeTest, ASecondInitialisationAddsAdaptersButPaysOneVideoOnce) {
  facade->InitializePW(true);
  PW_Vungle* first = facade->_Vungle.get();
  facade->InitializePW(true);
  GameObject* go = facade->gameObject();
  EXPECT_EQ(go->GetComponents<PW_Vungle>().size(), 2u);
  EXPECT_EQ(go->GetComponents<PW_AdMob>().size(), 2u);
  EXPECT_EQ(go->GetComponents<PW_GameAnalytics>().size(), 2u);
  EXPECT_NE(facade->_Vungle.get(), first) << "the fields point at the newest";
  LetNetworksLoad();
  // Asserted, because without a started video the completion count below would mean nothing.
  ASSERT_TRUE(facade->DisplayRewardedVideoAd(AdvertType::VUNGLEREWARDEDVIDEO));
  RunSeconds(DesktopVideoNetworkClient::kVideoSeconds + 0.5f);
  // Two Vungle adapters are alive at this point, yet the player's reward must be counted once for
  // one video.
  EXPECT_EQ(completions, 1);
}

TEST_F(FacadeTest, AlternationFlipsOneEntryAndAPositionOutsideTheListThrows) {
  // The first member, 4 or 9, is a label carried along. AlternateSequence looks entries up by list
  // position, 0 or 1, and leaves the label alone.
  std::vector<Pursewise::InvertSequence> flags{{4, true}, {9, false}};
  // The value from before the flip is returned: entry 0 starts true, so the calls give true,
  // false, true and leave it false. Entry 1 starts false and gives false, then true, and is not
  // disturbed by the flips of entry 0.
  EXPECT_TRUE(Pursewise::AlternateSequence(0, flags));
  EXPECT_FALSE(Pursewise::AlternateSequence(0, flags));
  EXPECT_TRUE(Pursewise::AlternateSequence(0, flags));
  EXPECT_FALSE(Pursewise::AlternateSequence(1, flags));
  EXPECT_TRUE(Pursewise::AlternateSequence(1, flags));
  EXPECT_EQ(flags[0].SeqIndex, 4);
  // 2 equals the list's size, the first position past its end; the others test a negative number
  // and the largest int.
  for (int position : {-1, 2, INT_MAX}) {
    EXPECT_THROW(Pursewise::AlternateSequence(position, flags), std::out_of_range) << position;
  }
  EXPECT_THROW(Pursewise::AlternateSequence(0, facade->RewardedVideoInvert), std::out_of_range) << "starts empty";
  EXPECT_TRUE(facade->BannerInvert.empty() && facade->InterstitialInvert.empty() && facade->NativeAdInvert.empty());
}

TEST_F(FacadeTest, AnalyticsForwardersWriteTheirLines) {
  facade->SceneLoadedEvent("MainMenu");  // before initialisation: nothing to forward to
  facade->InitializePW(true);
  // Removes what initialisation wrote, so the list below holds one line for each forwarder called
  // after it.
  log.Clear();
  facade->SceneLoadedEvent("MainMenu");
  facade->SceneLoadedEvent("GamePlay", 3);
  facade->LevelCompletedEvent(4);
  facade->LevelFailedEvent(-2);
  facade->PellamIconShownEvent("Rope Rally", "Android");
  facade->PellamInterstitialShownEvent("Rope Rally", "Android");
  facade->PellamNativeAdShownEvent("Rope Rally", "Android");
  facade->PellamIconClickedEvent("Rope Rally", "Android");
  facade->PellamInterstitialClickeEvent("Rope Rally", "Android");
  facade->PellamNativeAdClickeEvent("Rope Rally", "Android");
  facade->_GameAnalytics->ShowLog("as it is");
  // The scene event picks its wording by overload: the name alone gives a "Game Analytics" line, a
  // name with a level gives a "Vantor Analytics" one. Level -2 is written as given, with no range
  // check, and ShowLog adds no wording of its own.
  EXPECT_EQ(PackageLines(),
            (std::vector<std::string>{
                "Game Analytics: Scene Started -> Scene Name : MainMenu",
                "Vantor Analytics: Scene Started -> Scene Name : GamePlay | Level : 3",
                "Vantor Analytics: Level Completed -> Level : 4", "Vantor Analytics: Level Failed -> Level : -2",
                "Game Analytics: PellamAds Icon Shown -> Application Name : Rope Rally Platform: Android",
                "Game Analytics: PellamAds Interstitial Shown -> Application Name : Rope Rally Platform: Android",
                "Game Analytics: PellamAds NativeAd Shown -> Application Name : Rope Rally Platform: Android",
                "Game Analytics: PellamAds Icon Clicked -> Application Name : Rope Rally Platform: Android",
                "Game Analytics: PellamAds Interstitial Clicked -> Application Name : Rope Rally Platform: Android",
                "Game Analytics: PellamAds NativeAd Clicked -> Application Name : Rope Rally Platform: Android",
                "as it is"}));
}

TEST_F(FacadeTest, WithLogsOffThePackageIsSilent) {
  // Switched off before initialisation, so the set-up lines are covered by the silence too.
  PWSettings::Instance()->ShowLogs = false;
  facade->InitializePW(true);
  LetNetworksLoad();
  facade->DisplayRewardedVideoAd(AdvertType::VUNGLEREWARDEDVIDEO);
  facade->LevelCompletedEvent(1);
  RunSeconds(DesktopVideoNetworkClient::kVideoSeconds + 0.5f);
  // The switch governs output only: the video still plays and pays while nothing is written.
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(PackageLines().empty());
  // Wider than the line above, which sees only messages that start with the prefix; this finds the
  // name anywhere in a message.
  EXPECT_FALSE(log.AnyContaining("Pursewise"));
}

TEST_F(FacadeTest, FixedAnswersOfTheSdkFreeAdaptersAndTheFacade) {
  facade->InitializePW(true);
  PW_AdMob& adMob = *facade->_AdMob;
  // Asked straight after initialisation with no load time, so these answers do not depend on an
  // advert being ready.
  EXPECT_TRUE(adMob.CheckRewardedVideoAdAvailability());
  EXPECT_TRUE(adMob.ShowBannerAd());
  EXPECT_TRUE(adMob.ShowInterstitialAd());
  EXPECT_TRUE(adMob.ShowRewardedVideoAd());
  PW_AdColony& adColony = *facade->_AdColony;
  EXPECT_TRUE(adColony.CheckInterstitialAdAvailability());
  log.Clear();
  EXPECT_TRUE(adColony.ShowInterstitialAd());
  adColony.RequestInterstitialAd();
  // Passes null for both arguments, so the handler has to do its work without them: it reports the
  // close and requests the next interstitial.
  adMob.HandleInterstitialClosed(nullptr, nullptr);
  // AdColony's show and its request each write a set-up line, because the adapter is still not
  // configured, as the next check confirms. The last two lines both come from the single AdMob
  // close.
  EXPECT_EQ(PackageLines(),
            (std::vector<std::string>{"Setting up AdColony !", "Setting up AdColony !",
                                      "AdMob: Interstitial Ad Closed.", "AdMob: Requesting Interstitial Ad."}));
  EXPECT_FALSE(adColony.isConfigured);
  EXPECT_TRUE(facade->ShowPellamInterstitialAd());
  EXPECT_FALSE(facade->ShowHeyzapInterstitialAd());
}

}  // namespace
