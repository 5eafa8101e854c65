#pragma once
// The desktop host's rewarded advert: it runs for kSeconds of unscaled time (the simulated
// clock when headless) through the advert presenter, then answers the game with the reward
// key, as the Android host does.
#include <string>

class DesktopAdvert {
 public:
  static constexpr float kSeconds = 3.0f;
  // Where and how the answer goes: the receiver of the game's host bridge.
  static constexpr const char* kAnswerObject = "Util";
  static constexpr const char* kAnswerOperation = "GetAndroidMsg";

  // Starts an advert for the reward key; several may run at once.
  static void Play(const std::string& rewardKey);
};
