#pragma once
// The desktop host's rewarded advert: it runs for kSeconds of unscaled time (the simulated
// clock when headless) through the advert presenter, then answers the game with the reward
// key, as the Android host does.
#include <string>

class DesktopAdvert {
 public:
  static constexpr float kSeconds = 3.0f;
  // Where the answer goes: the game's receiver of host answers, set by the game's bridge.
  // Without one, an advert that ends answers nobody and says so.
  static void SetAnswerTarget(std::string objectName, std::string operation);

  // Starts an advert for the reward key; adverts for different keys may run at once, a key
  // whose advert is still playing starts none.
  static void Play(const std::string& rewardKey);
};
