/*
 * Drives the video network client for one interstitial and one rewarded placement. Set-up passes
 * the consent on, settles the identifiers, starts the client and subscribes to its events. From
 * then on the events keep adverts coming: the initialized event loads both placements, and a
 * finished advert loads its own placement again. OnDestroy takes the subscriptions back.
 */
#include "monetization/PW_Vungle.h"

#include "monetization/PWSettings.h"
#include "monetization/Pursewise.h"
#include "platform/engine/GameObject.h"

namespace {
const char* Flag(bool value) { return value ? "True" : "False"; }
}  // namespace

void PW_Vungle::InitializeNetwork(VungleIDs IDs, bool consent) {
  Pursewise::ShowMessage("Setting up Vungle !");
  consentGiven = consent;
  consentState = consent ? VideoNetworkClient::Consent::Accepted : VideoNetworkClient::Consent::Denied;
  VideoNetworkClient& client = VideoNetworkClient::Get();
  // Handed over ahead of Init, so the client already has the player's answer when it starts.
  client.UpdateConsentStatus(consentState, "1.0");
  // Test mode swaps the identifiers before they are stored, so the placements, the loads and the
  // comparisons in OnAdFinished all use the test set.
  if (PWSettings::IsTestModeEnabled()) IDs = PWSettings::Instance()->TestIdentifiers.Vungle;
  AdIDs = IDs;
  // With interstitial "A" and rewarded "B" the map holds both, each false; with an empty rewarded
  // identifier it holds "A" alone.
  if (!AdIDs.RewardedVideoPlacementID.empty()) {
    Pursewise::ShowMessage("Rewarded");
    placements = {{AdIDs.InterstitialPlacementID, false}, {AdIDs.RewardedVideoPlacementID, false}};
  } else {
    Pursewise::ShowMessage("Not Rewarded");
    placements = {{AdIDs.InterstitialPlacementID, false}};
  }
  client.Init(AdIDs.AppID);
  InitializeEventHandlers();
}

void PW_Vungle::InitializeEventHandlers() {
  VideoNetworkClient& client = VideoNetworkClient::Get();
  Ref<PW_Vungle> self = this;
  subscriptions_.push_back(client.AddInitialized([self] {
    if (self) self->OnInitialized();
  }));
  subscriptions_.push_back(client.AddAdFinished([self](const std::string& id, const VideoNetworkClient::AdFinished& d) {
    if (self) self->OnAdFinished(id, d);
  }));
}

void PW_Vungle::OnDestroy() {
  // Existing can answer null, and then there is no client to unsubscribe from.
  if (VideoNetworkClient* client = VideoNetworkClient::Existing()) {
    for (VideoNetworkClient::HandlerId id : subscriptions_) client->Remove(id);
  }
  subscriptions_.clear();
}

// False also when the object carries no facade, so the event handlers then do nothing.
bool PW_Vungle::IsCurrent() const {
  const Pursewise* facade = gameObject()->GetComponent<Pursewise>();
  return facade && facade->_Vungle.get() == this;
}

void PW_Vungle::OnInitialized() {
  if (!IsCurrent()) return;
  Pursewise::ShowMessage("Vungle SDK Initialized !");
  RequestInterstitialAd();
  RequestRewardedVideoAd();
}

void PW_Vungle::OnAdFinished(const std::string& placementId, const VideoNetworkClient::AdFinished& data) {
  if (!IsCurrent()) return;
  Pursewise::ShowMessage("Ad finished - placementID " + placementId + ", was call to action clicked:" +
                         Flag(data.wasCallToActionClicked) + ", is completed view:" + Flag(data.isCompletedView));
  // The interstitial is compared first: if both placements shared one identifier, a finished
  // advert would count as an interstitial and no reward would be reported.
  if (placementId == AdIDs.InterstitialPlacementID) {
    RequestInterstitialAd();
  } else if (placementId == AdIDs.RewardedVideoPlacementID) {
    // A skipped or closed video earns nothing: only a completed view is reported as watched.
    if (data.isCompletedView) {
      if (Pursewise* facade = gameObject()->GetComponent<Pursewise>()) facade->RewardedVideoCompleteCallBack("Vungle");
    }
    RequestRewardedVideoAd();
  }
}

bool PW_Vungle::CheckInterstitialAdAvailability() const {
  return VideoNetworkClient::Get().IsAdvertAvailable(AdIDs.InterstitialPlacementID);
}
bool PW_Vungle::CheckRewardedVideoAdAvailability() const {
  return VideoNetworkClient::Get().IsAdvertAvailable(AdIDs.RewardedVideoPlacementID);
}

void PW_Vungle::RequestInterstitialAd() { VideoNetworkClient::Get().LoadAd(AdIDs.InterstitialPlacementID); }
void PW_Vungle::RequestRewardedVideoAd() { VideoNetworkClient::Get().LoadAd(AdIDs.RewardedVideoPlacementID); }

bool PW_Vungle::ShowInterstitialAd() {
  // An unready placement is asked to load for a later attempt, and the caller hears false at once
  // instead of waiting.
  if (!CheckInterstitialAdAvailability()) {
    RequestInterstitialAd();
    return false;
  }
  VideoNetworkClient::Get().PlayAd(AdIDs.InterstitialPlacementID);
  Pursewise::ShowMessage("Displaying Vungle Interstitial.");
  return true;
}

bool PW_Vungle::ShowRewardedVideoAd() {
  if (!CheckRewardedVideoAdAvailability()) {
    RequestRewardedVideoAd();
    return false;
  }
  VideoNetworkClient::Get().PlayAd(AdIDs.RewardedVideoPlacementID);
  Pursewise::ShowMessage("Displaying Vungle Rewarded Video.");
  return true;
}
