#pragma once
// The clock of the desktop advert stand-ins: simulated loads and adverts that play for a
// few seconds of unscaled time (the simulated clock when headless) through the presenter.
// Everything here runs on the main thread, inside a frame.
#include <functional>

#include "platform/ads/AdvertPresenter.h"
#include "platform/engine/Behaviour.h"

class DesktopPlayback : public Behaviour {
 public:
  // Plays one advert; `ended` gets how it ended.
  static void Play(AdvertPresenter::Showing showing, std::function<void(AdvertPresenter::Ending)> ended);
  // Runs `done` once `seconds` of unscaled time have passed.
  static void After(float seconds, std::function<void()> done);

 private:
  static DesktopPlayback& Player();
  Coroutine Run(AdvertPresenter::Showing showing, std::function<void(AdvertPresenter::Ending)> ended);
  Coroutine Wait(float seconds, std::function<void()> done);
};
