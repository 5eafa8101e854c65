/*
 * Simulates adverts with timers. Each placement becomes ready kLoadSeconds after its load began; a
 * show sends it back to loading, plays through DesktopPlayback and translates the ending into a
 * result. Results are posted to the main thread queue, refusals included, so the handler is not
 * called from inside Show.
 */
#include "platform/ads/DesktopAdvertService.h"

#include "platform/ads/DesktopPlayback.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"

DesktopAdvertService::DesktopAdvertService() : ready_(std::make_shared<std::map<std::string, bool>>()) {
  for (const char* placement : kPlacements) Load(placement);
}

void DesktopAdvertService::Load(const std::string& placementId) {
  (*ready_)[placementId] = false;
  // The timer holds the map weakly: if the service is gone before the load time is up, the lock
  // fails and nothing is written.
  std::weak_ptr<std::map<std::string, bool>> ready = ready_;
  DesktopPlayback::After(kLoadSeconds, [ready, placementId] {
    if (auto r = ready.lock()) (*r)[placementId] = true;
  });
}

bool DesktopAdvertService::IsReady(const std::string& placementId) const {
  // Uses find because operator[] would add an entry; an unknown placement is simply not ready.
  auto it = ready_->find(placementId);
  return it != ready_->end() && it->second;
}

// The banner placement holds a banner, which this show call does not display.
bool DesktopAdvertService::IsShowableAdvert(const std::string& placementId) const {
  return IsReady(placementId) && placementId != "banner";
}

void DesktopAdvertService::Show(const std::string& placementId, ResultHandler onResult) {
  auto answer = [onResult](ShowResult result) {
    if (onResult) MainThreadQueue::Get().Post([onResult, result] { onResult(result); });
  };
  if (!IsShowableAdvert(placementId)) {
    Log::Warning("Desktop advert service: placement " + placementId + " has no advert to show");
    answer(ShowResult::Failed);
    return;
  }
  // Readiness drops at once, so another show of this placement before the load ends is refused as
  // Failed.
  Load(placementId);  // the next advert loads while this one plays
  AdvertPresenter::Showing showing;
  const bool rewarded = placementId == "rewardedVideo";
  showing.headline = rewarded ? "REWARDED VIDEO" : "VIDEO AD";
  showing.caption = rewarded ? "看完视频即可获得奖励" : "精彩视频广告";
  showing.seconds = kVideoSeconds;
  showing.controls = true;
  DesktopPlayback::Play(showing, [answer](AdvertPresenter::Ending ending) {
    switch (ending) {
      case AdvertPresenter::Ending::Finished:
        answer(ShowResult::Finished);
        break;
      case AdvertPresenter::Ending::Skipped:
        answer(ShowResult::Skipped);
        break;
      // ShowResult has no value for a closed advert, so it is reported as Failed and earns
      // nothing.
      case AdvertPresenter::Ending::Closed:
        answer(ShowResult::Failed);
        break;
    }
  });
}
