#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monetization/PW_VantorAds.h"
#include "monetization/PW_Vungle.h"
#include "monetization/Pursewise.h"
#include "platform/ads/DesktopAdvertService.h"
#include "platform/ads/DesktopVideoNetworkClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/monetization/SettingsFixture.h"

namespace {

using AdaptersTest = FacadeFixture;

TEST_F(AdaptersTest, VantorAdsAnswersFollowThePlacementsReadiness) {
  facade->InitializePW(true);
  PW_VantorAds& ads = *facade->_VantorAds;
  EXPECT_FALSE(ads.CheckBannerAdAvailability()) << "still loading";
  EXPECT_FALSE(ads.ShowBannerAd());
  EXPECT_FALSE(ads.ShowInterstitialAd());
  EXPECT_FALSE(ads.ShowRewardedVideoAd());
  RunSeconds(DesktopAdvertService::kLoadSeconds + 0.1f);
  EXPECT_TRUE(ads.CheckBannerAdAvailability());
  EXPECT_TRUE(ads.ShowBannerAd());
  EXPECT_TRUE(ads.CheckInterstitialAdAvailability());
  EXPECT_TRUE(ads.CheckRewardedVideoAdAvailability());

  // The interstitial plays, so "video" reloads: a rewarded show is refused though
  // "rewardedVideo" is ready.
  EXPECT_TRUE(ads.ShowInterstitialAd());
  EXPECT_EQ(Lines("Displaying VantorAds Interstitial."), 1);
  // The check and the show look at different placements, so a true answer here does not promise
  // that ShowRewardedVideoAd will succeed.
  EXPECT_TRUE(ads.CheckRewardedVideoAdAvailability());
  EXPECT_FALSE(ads.CheckInterstitialAdAvailability());
  EXPECT_FALSE(ads.ShowRewardedVideoAd());
  EXPECT_EQ(Lines("Displaying VantorAds Rewarded Video."), 0);

  RunSeconds(DesktopAdvertService::kVideoSeconds + 0.2f);
  EXPECT_EQ(completions, 0) << "an interstitial pays nothing";
  EXPECT_EQ(Lines("Vantor Ads: Video was completed."), 0);
  // The same call was refused above; by now "video" has loaded again, so it goes through.
  EXPECT_TRUE(ads.ShowRewardedVideoAd());
  RunFrames(1);
  EXPECT_EQ(completions, 0) << "the result comes when the video ends";
  RunSeconds(DesktopAdvertService::kVideoSeconds + 0.2f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Lines("Vantor Ads: Video was completed."), 1);
}

TEST_F(AdaptersTest, VantorAdsShowResultsLogAndOnlyAFinishedOnePays) {
  facade->InitializePW(true);
  // A null line stands for a result that must log nothing at all.
  struct Case {
    int result;
    const char* line;
    int paid;
  };
  // The handler is called directly, without a video. 7 is not one of the three results it handles,
  // so it must neither log nor pay.
  for (Case c : {Case{0, "Vantor Ads: Video failed to show.", 0}, Case{1, "Vantor Ads: Video was skipped.", 0},
                 Case{2, "Vantor Ads: Video was completed.", 1}, Case{7, nullptr, 0}}) {
    SCOPED_TRACE(c.result);
    log.Clear();
    completions = 0;
    facade->_VantorAds->HandleShowResult(static_cast<AdvertService::ShowResult>(c.result));
    EXPECT_EQ(completions, c.paid);
    if (c.line) {
      ASSERT_EQ(log.Entries().size(), 1u);
      EXPECT_EQ(log.Entries()[0].message, std::string("Pursewise: ") + c.line);
    } else {
      EXPECT_TRUE(log.Entries().empty());
    }
  }
}

TEST_F(AdaptersTest, VungleFinishedEventsReloadTheirPlacementAndOnlyTheRewardedOnePays) {
  facade->InitializePW(true);
  PW_Vungle& vungle = *facade->_Vungle;
  VideoNetworkClient& client = VideoNetworkClient::Get();
  // The network has to start before its placements load, so the two times add up.
  RunSeconds(DesktopVideoNetworkClient::kStartSeconds + DesktopVideoNetworkClient::kLoadSeconds + 0.2f);
  ASSERT_TRUE(vungle.CheckInterstitialAdAvailability());
  ASSERT_TRUE(vungle.CheckRewardedVideoAdAvailability());

  struct Case {
    std::string placement;
    int paid;
    bool reloads;
  };
  // A placement that is not the adapter's own, loaded by hand. Its finish is still logged, but it
  // must neither pay nor be loaded again.
  client.LoadAd("OTHER7");
  RunSeconds(DesktopVideoNetworkClient::kLoadSeconds + 0.1f);
  for (const Case& c : {Case{"DEFAULT18080", 0, true}, Case{"PLMT03R02739", 1, true}, Case{"OTHER7", 0, false}}) {
    SCOPED_TRACE(c.placement);
    completions = 0;
    log.Clear();
    client.PlayAd(c.placement);
    // Playing uses up the loaded advert at once, before the video has ended.
    EXPECT_FALSE(client.IsAdvertAvailable(c.placement));
    RunSeconds(DesktopVideoNetworkClient::kVideoSeconds + 0.1f);
    EXPECT_EQ(Lines("Ad finished - placementID " + c.placement +
                    ", was call to action clicked:False, is completed view:True"),
              1);
    EXPECT_EQ(completions, c.paid);
    // After one more load time an advert is there only if the finished event asked for it, which
    // tells the adapter's own placements from the foreign one.
    RunSeconds(DesktopVideoNetworkClient::kLoadSeconds + 0.1f);
    EXPECT_EQ(client.IsAdvertAvailable(c.placement), c.reloads);
  }
}

TEST_F(AdaptersTest, AVungleShowOfAnUnloadedPlacementLoadsItAndAnswersFalse) {
  facade->InitializePW(true);
  PW_Vungle& vungle = *facade->_Vungle;
  EXPECT_FALSE(vungle.ShowRewardedVideoAd()) << "the network has not started yet";
  RunSeconds(DesktopVideoNetworkClient::kLoadSeconds + 0.1f);
  EXPECT_TRUE(vungle.CheckRewardedVideoAdAvailability()) << "the refused show loaded it";
  EXPECT_TRUE(vungle.ShowRewardedVideoAd());
  EXPECT_EQ(Lines("Displaying Vungle Rewarded Video."), 1);
  EXPECT_FALSE(vungle.ShowRewardedVideoAd()) << "played; the next one is not loaded yet";
}

}  // namespace
