#pragma once
// The desktop host's rewarded advert: it runs for kSeconds of unscaled time (the simulated
// clock when headless), then answers the game with the reward key, as the Android host does.
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"

class DesktopAdvert : public Behaviour {
 public:
  static constexpr float kSeconds = 3.0f;
  // Where and how the answer goes: the receiver of the game's host bridge.
  static constexpr const char* kAnswerObject = "Util";
  static constexpr const char* kAnswerOperation = "GetAndroidMsg";

  // What the player sees while an advert runs, supplied by the game's UI. Without one the
  // advert runs unseen and answers all the same.
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void Show(const std::string& rewardKey, float seconds) = 0;
    // Called just before the reward is granted.
    virtual void Close(const std::string& rewardKey) = 0;
  };
  static void SetPresenter(std::shared_ptr<Presenter> presenter);

  // Starts an advert for the reward key; several may run at once.
  static void Play(const std::string& rewardKey);

 private:
  Coroutine Run(std::string rewardKey);
};
