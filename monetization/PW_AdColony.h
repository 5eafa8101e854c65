#pragma once
// AdColony adapter. This build carries no AdColony SDK: it keeps its identifiers and
// answers as a network that always has an interstitial; it is never configured, so each
// show sets it up again.
#include "monetization/AdNetworkIDs.h"
#include "platform/engine/Behaviour.h"

class PW_AdColony : public Behaviour {
 public:
  AdColonyIDs AdIDs;
  bool isConfigured = false;
  bool consentGiven = false;

  void InitializeNetwork(AdColonyIDs IDs, bool consent);
  bool CheckInterstitialAdAvailability() const { return true; }
  bool ShowInterstitialAd();
  void RequestInterstitialAd();
  void SetupDelegates() {}
};
