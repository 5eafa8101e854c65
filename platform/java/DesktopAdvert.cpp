/*
 * Plays one advert per reward key through the presenter and posts the key to the game when it
 * ends. Play marks the key as on screen; the ending callback unmarks it and answers the target
 * kept by SetAnswerTarget. Both pieces of state are shared across the file and emptied on a
 * process reset.
 */
#include "platform/java/DesktopAdvert.h"

#include <set>

#include "platform/ads/DesktopPlayback.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"
#include "platform/java/HostMessage.h"

namespace {
struct AnswerTarget {
  std::string objectName;
  std::string operation;
} g_answer;
// Keys whose advert is on screen: asking again while it plays is the same request.
std::set<std::string> g_playing;
const ProcessReset resetAnswer([] {
  g_answer = {};
  g_playing.clear();
});
}  // namespace

void DesktopAdvert::SetAnswerTarget(std::string objectName, std::string operation) {
  g_answer = {std::move(objectName), std::move(operation)};
}

void DesktopAdvert::Play(const std::string& rewardKey) {
  if (!g_playing.insert(rewardKey).second) {
    Log::Info("Desktop host: the advert for " + rewardKey + " is already playing");
    return;
  }
  Log::Info("Desktop host: rewarded advert for " + rewardKey);
  AdvertPresenter::Showing showing;
  showing.headline = "FREE COINS!";
  showing.caption = "看完广告即可领取奖励";
  showing.seconds = kSeconds;
  // The target is read when the advert ends, so one set meanwhile still gets the answer.
  DesktopPlayback::Play(showing, [rewardKey](AdvertPresenter::Ending) {
    g_playing.erase(rewardKey);
    if (g_answer.objectName.empty()) {
      Log::Warning("Desktop host: the advert for " + rewardKey + " ended with nobody to answer");
      return;
    }
    HostMessage::Post(g_answer.objectName, g_answer.operation, rewardKey);
  });
}
