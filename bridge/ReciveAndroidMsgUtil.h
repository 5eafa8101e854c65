#pragma once
// The host's way back into the game: the host sends "GetAndroidMsg" or "CustomReward" to the
// object named "Util", and the receiver there pays the matching reward.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ProcessReset.h"

class ReciveAndroidMsgUtil : public Behaviour {
 public:
  // The operations the host calls.
  static constexpr const char* kRewardOperation = "GetAndroidMsg";
  static constexpr const char* kCustomRewardOperation = "CustomReward";

  static ReciveAndroidMsgUtil* Instance();

  void Awake() override;
  bool OnMessage(const std::string& operation, const std::string& text) override;

  // rewardType: the full key the game sent, such as "RewardGet500Coin".
  void GetAndroidMsg(const std::string& rewardType);
  // rewardType: anything ending in "m" and a decimal count, or the count alone.
  void CustomReward(const std::string& rewardType);

 private:
  static inline Ref<ReciveAndroidMsgUtil> instance;
  static inline std::string Mark;
  // A fresh process has no cached receiver and no scene mark.
  static inline const ProcessReset forget_{[] {
    instance.reset();
    Mark.clear();
  }};
};
