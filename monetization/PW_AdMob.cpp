/*
 * Set-up settles the identifiers, stores them and then runs through the banner, interstitial and
 * rewarded requests, each of which is a log line here. A closed interstitial leads straight to the
 * request for the next one.
 */
#include "monetization/PW_AdMob.h"

#include "monetization/PWSettings.h"
#include "monetization/Pursewise.h"

void PW_AdMob::InitializeNetwork(AdMobIDs IDs, bool consent) {
  Pursewise::ShowMessage("Setting up AdMob !");
  testMode = PWSettings::IsTestModeEnabled();
  ConsentAvailable = consent ? 1 : 0;
  // Test mode discards whatever the caller passed, so a store without a record still gets usable
  // test units. The first argument is passed empty instead of being copied from the test record.
  if (testMode) {
    const AdMobIDs& test = PWSettings::Instance()->TestIdentifiers.AdMob;
    IDs = AdMobIDs("", test.BannerAdUnit, test.InterstitalAdUnit, test.RewardedVideoAdUnit, test.NativeAdvancedAdUnit);
  }
  AdIDs = IDs;
  SetBannerSizeAndPosition();
  RequestBannerAd();
  RequestInterstitialAd();
  if (!AdIDs.RewardedVideoAdUnit.empty()) RequestRewardedVideoAd();
}

void PW_AdMob::RequestBannerAd() { Pursewise::ShowMessage("AdMob: Requesting Banner Ad."); }
void PW_AdMob::RequestInterstitialAd() { Pursewise::ShowMessage("AdMob: Requesting Interstitial Ad."); }
void PW_AdMob::RequestRewardedVideoAd() { Pursewise::ShowMessage("AdMob: Requesting Rewarded Video Ad."); }

// An SDK would size and place its banner from these; there is none to hand them to.
void PW_AdMob::SetBannerSizeAndPosition() {
  PWSettings::FetchBannerSize();
  PWSettings::FetchBannerPosition();
}

void PW_AdMob::HandleInterstitialClosed(const void* /*sender*/, const void* /*args*/) {
  Pursewise::ShowMessage("AdMob: Interstitial Ad Closed.");
  RequestInterstitialAd();
}
