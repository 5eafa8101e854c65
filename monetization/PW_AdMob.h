#pragma once
// AdMob adapter. This build carries no AdMob SDK: it keeps its identifiers, writes its log
// lines and answers as a network that always has an advert.
#include <cstdint>

#include "monetization/AdNetworkIDs.h"
#include "platform/engine/Behaviour.h"

class PW_AdMob : public Behaviour {
 public:
  AdMobIDs AdIDs;
  bool testMode = false;
  std::int32_t ConsentAvailable = 0;

  void InitializeNetwork(AdMobIDs IDs, bool consent);
  bool CheckRewardedVideoAdAvailability() const { return true; }
  bool ShowBannerAd() { return true; }
  void HideBannerAd() {}
  bool ShowInterstitialAd() { return true; }
  bool ShowRewardedVideoAd() { return true; }
  void RequestBannerAd();
  void RequestInterstitialAd();
  void RequestRewardedVideoAd();
  void SetBannerSizeAndPosition();
  void HandleInterstitialClosed(const void* sender, const void* args);
};
