/*
 * Simulates a video network with a map of placement slots: absent, Loading or Loaded. LoadAd adds
 * a slot and a timer promotes it; PlayAd removes it, plays the video and posts the ending as an
 * event. Nothing reloads by itself, so a caller must load again after each play.
 */
#include "platform/ads/DesktopVideoNetworkClient.h"

#include "platform/ads/DesktopPlayback.h"
#include "platform/engine/Log.h"

DesktopVideoNetworkClient::DesktopVideoNetworkClient() : slots_(std::make_shared<std::map<std::string, Slot>>()) {}

void DesktopVideoNetworkClient::UpdateConsentStatus(Consent consent, const std::string& /*consentMessageVersion*/) {
  consent_ = consent;
}

void DesktopVideoNetworkClient::Init(const std::string& appId) {
  Log::Info("Desktop video network: starting with application " + (appId.empty() ? "(none)" : appId));
  // Only the client holds the slot map strongly, so a live map shows that the captured this is
  // still valid.
  DesktopPlayback::After(kStartSeconds, [this, alive = std::weak_ptr(slots_)] {
    if (alive.lock()) PostInitialized();
  });
}

// A load already in flight or done is not started again.
void DesktopVideoNetworkClient::LoadAd(const std::string& placementId) {
  if (placementId.empty() || slots_->contains(placementId)) return;
  (*slots_)[placementId] = Slot::Loading;
  std::weak_ptr<std::map<std::string, Slot>> slots = slots_;
  DesktopPlayback::After(kLoadSeconds, [slots, placementId] {
    if (auto s = slots.lock()) (*s)[placementId] = Slot::Loaded;
  });
}

bool DesktopVideoNetworkClient::IsAdvertAvailable(const std::string& placementId) const {
  auto it = slots_->find(placementId);
  return it != slots_->end() && it->second == Slot::Loaded;
}

void DesktopVideoNetworkClient::PlayAd(const std::string& placementId) {
  if (!IsAdvertAvailable(placementId)) {
    Log::Warning("Desktop video network: placement " + placementId + " is not loaded");
    // A refused play raises no finished event, so callers should check availability first.
    return;
  }
  slots_->erase(placementId);  // played once; the next one needs a load
  AdvertPresenter::Showing showing;
  showing.headline = "VIDEO";
  showing.caption = "精彩视频广告";
  showing.seconds = kVideoSeconds;
  showing.controls = true;
  DesktopPlayback::Play(showing, [this, alive = std::weak_ptr(slots_), placementId](AdvertPresenter::Ending ending) {
    if (!alive.lock()) return;
    // Skipped and Closed both arrive as an incomplete view.
    PostAdFinished(placementId, AdFinished{false, ending == AdvertPresenter::Ending::Finished});
  });
}
