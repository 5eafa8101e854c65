#pragma once
// Vungle adapter over the second network's client: consent, start, loads of its two
// placements, and the advert-finished event, which reloads the placement and reports a
// rewarded one to the facade on its own object.
#include <map>
#include <string>

#include "monetization/AdNetworkIDs.h"
#include "platform/ads/VideoNetworkClient.h"
#include "platform/engine/Behaviour.h"

class PW_Vungle : public Behaviour {
 public:
  VungleIDs AdIDs;
  std::map<std::string, bool> placements;
  bool consentGiven = false;
  VideoNetworkClient::Consent consentState = VideoNetworkClient::Consent::Undefined;

  void InitializeNetwork(VungleIDs IDs, bool consent);
  bool CheckInterstitialAdAvailability() const;
  bool CheckRewardedVideoAdAvailability() const;
  bool ShowInterstitialAd();
  bool ShowRewardedVideoAd();
  void RequestInterstitialAd();
  void RequestRewardedVideoAd();
  void InitializeEventHandlers();

  void OnDestroy() override;

 private:
  void OnInitialized();
  void OnAdFinished(const std::string& placementId, const VideoNetworkClient::AdFinished& data);
  // Events count only for the facade's current adapter, so a second initialisation does
  // not report one finished video twice.
  bool IsCurrent() const;
  std::vector<VideoNetworkClient::HandlerId> subscriptions_;
};
