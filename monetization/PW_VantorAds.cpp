/*
 * Passes the facade's availability questions and show calls on to the advert service. Set-up just
 * records the identifiers, test mode and consent; it starts nothing, so availability is whatever
 * the installed service answers at that moment. A show checks readiness, then showability, then
 * hands the placement over. A rewarded show also passes a handler, and its result comes back later
 * through HandleShowResult.
 */
#include "monetization/PW_VantorAds.h"

#include "monetization/PWSettings.h"
#include "monetization/Pursewise.h"
#include "platform/engine/GameObject.h"

void PW_VantorAds::InitializeNetwork(VantorAdsIDs IDs, bool consent) {
  Pursewise::ShowMessage("Setting up VantorAds !");
  AdIDs = std::move(IDs);
  testMode = PWSettings::IsTestModeEnabled();
  consentMetaData["gdpr"]["consent"] = consent ? "True" : "False";
}

bool PW_VantorAds::CheckBannerAdAvailability() const { return AdvertService::Get().IsReady("banner"); }
bool PW_VantorAds::CheckInterstitialAdAvailability() const { return AdvertService::Get().IsReady("video"); }
bool PW_VantorAds::CheckRewardedVideoAdAvailability() const { return AdvertService::Get().IsReady("rewardedVideo"); }

bool PW_VantorAds::ShowInterstitialAd() {
  AdvertService& service = AdvertService::Get();
  if (!service.IsReady("video")) return false;
  if (service.IsShowableAdvert("video")) {
    service.Show("video", nullptr);
    Pursewise::ShowMessage("Displaying VantorAds Interstitial.");
  }
  return true;
}

// Gated on the interstitial placement "video", as the package always was.
bool PW_VantorAds::ShowRewardedVideoAd() {
  AdvertService& service = AdvertService::Get();
  if (!service.IsReady("video")) return false;
  if (service.IsShowableAdvert("rewardedVideo")) {
    // The result arrives after this call has returned, so the handler carries its own reference
    // and tests it before use.
    service.Show("rewardedVideo", [self = Ref<PW_VantorAds>(this)](AdvertService::ShowResult result) {
      if (self) self->HandleShowResult(result);
    });
    Pursewise::ShowMessage("Displaying VantorAds Rewarded Video.");
  }
  return true;
}

void PW_VantorAds::HandleShowResult(AdvertService::ShowResult result) {
  switch (result) {
    case AdvertService::ShowResult::Failed:
      Pursewise::ShowMessage("Vantor Ads: Video failed to show.");
      break;
    case AdvertService::ShowResult::Skipped:
      Pursewise::ShowMessage("Vantor Ads: Video was skipped.");
      break;
    case AdvertService::ShowResult::Finished:
      Pursewise::ShowMessage("Vantor Ads: Video was completed.");
      // Only a finished video counts as watched; the other two results end at their log line.
      // Without a Pursewise on this object the completion goes no further.
      if (Pursewise* facade = gameObject()->GetComponent<Pursewise>())
        facade->RewardedVideoCompleteCallBack("VantorAds");
      break;
  }
}
