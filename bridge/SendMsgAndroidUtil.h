#pragma once
// The game's channel to the Android host: game events go out as short text messages to one
// host object, and rewarded requests remember the action that pays the reward until the
// host answers with the same key (see ReciveAndroidMsgUtil). Each request pays at most once:
// it arms its key, and the first answer disarms it.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ProcessReset.h"
#include "platform/java/JavaObject.h"

class SendMsgAndroidUtil : public Behaviour {
 public:
  static constexpr const char* JavaClassStr = "com.android.boot.faker.AndroidHelper";
  static constexpr const char* methodNameStr = "invoke";
  // Where the host answers: the bridge's object and the receiver's operation.
  static constexpr const char* kObjectName = "Util";

  // The bridge; on first use (or once its object is gone) it binds a new one.
  static SendMsgAndroidUtil* Instance();

  void ClickStatePoint(const std::string& state);
  void ClickOpenSettingBtn(bool isOpen);
  void ClickPauseBtn(bool isPause);
  void ClickSelectBtn(const std::string& btnName);
  void ClickSkillUpBtn(const std::string& skillName);
  void ClickUseSkillBtn();
  void ClickOpenUIBtn(const std::string& uiName, bool isOpen);
  // Registers act under "Reward" + adType (replacing an earlier one), arms it, then asks the host.
  void ClickWatchAdBtn(const std::string& adType, std::function<void()> act);
  void LoadScene(const std::string& scenceName);

  bool CheckRegister(const std::string& key) const;
  // Runs the action registered under str if a request armed it; a second answer to one
  // request, or a replayed one, is warned about and pays nothing.
  void DispatchRewardEvent(const std::string& str);
  void AddCustomAdReward(std::function<void(int)> act);
  void DispatchCustomReward(int num);

 private:
  // A registered reward: what pays it, and whether a request is waiting for its answer.
  struct Reward {
    std::function<void()> act;
    bool armed = false;
  };

  void Send(const std::string& message);

  static inline Ref<SendMsgAndroidUtil> instance;
  static inline std::unique_ptr<JavaObject> javaObj;
  static inline std::map<std::string, Reward> actDict;
  static inline std::function<void(int)> custRewardAct;
  // A fresh process has no bridge, no host object and nothing registered.
  static inline const ProcessReset forget_{[] {
    instance.reset();
    javaObj.reset();
    actDict.clear();
    custRewardAct = nullptr;
  }};
};
