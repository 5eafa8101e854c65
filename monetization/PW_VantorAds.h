#pragma once
// Adapter of the engine maker's advert service (placements "banner", "video" and
// "rewardedVideo"). It relies on the service already running and reports a finished
// rewarded video to the facade on its own object.
#include <map>
#include <string>

#include "monetization/AdNetworkIDs.h"
#include "platform/ads/AdvertService.h"
#include "platform/engine/Behaviour.h"

class PW_VantorAds : public Behaviour {
 public:
  VantorAdsIDs AdIDs;
  bool testMode = false;
  // The consent as the service's metadata ("gdpr" -> "consent" -> "True"/"False"), kept
  // for a build whose service takes it; nothing here hands it over.
  std::map<std::string, std::map<std::string, std::string>> consentMetaData;

  void InitializeNetwork(VantorAdsIDs IDs, bool consent);
  bool CheckBannerAdAvailability() const;
  bool CheckInterstitialAdAvailability() const;
  bool CheckRewardedVideoAdAvailability() const;
  bool ShowBannerAd() { return CheckBannerAdAvailability(); }
  void HideBannerAd() {}
  bool ShowInterstitialAd();
  bool ShowRewardedVideoAd();
  void HandleShowResult(AdvertService::ShowResult result);
};
