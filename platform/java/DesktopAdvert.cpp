#include "platform/java/DesktopAdvert.h"

#include "platform/ads/DesktopPlayback.h"
#include "platform/engine/Log.h"
#include "platform/java/HostMessage.h"

void DesktopAdvert::Play(const std::string& rewardKey) {
  Log::Info("Desktop host: rewarded advert for " + rewardKey);
  AdvertPresenter::Showing showing;
  showing.headline = "FREE COINS!";
  showing.caption = "看完广告即可领取奖励";
  showing.seconds = kSeconds;
  DesktopPlayback::Play(showing, [rewardKey](AdvertPresenter::Ending) {
    HostMessage::Post(kAnswerObject, kAnswerOperation, rewardKey);
  });
}
