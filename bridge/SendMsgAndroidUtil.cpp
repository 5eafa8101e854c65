/*
 * Sends game events to the host as text and pays rewards when the answers return. ClickWatchAdBtn
 * files an action in actDict and sends its key; the receiver hands the key back to
 * DispatchRewardEvent, which runs the action. Custom rewards use a single separate slot with no
 * arming, so each dispatch runs it. Callers reach the bridge through Instance(), which also binds
 * the host object.
 */
#include "bridge/SendMsgAndroidUtil.h"

#include "bridge/ReciveAndroidMsgUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/java/DesktopAdvert.h"

SendMsgAndroidUtil* SendMsgAndroidUtil::Instance() {
  if (instance) return instance.get();
  instance = FindObjectOfType<SendMsgAndroidUtil>();
  if (!instance) {
    GameObject* go = GameObject::Create(kObjectName);
    instance = go->AddComponent<SendMsgAndroidUtil>();
    // The receiver shares the bridge's object, so answers addressed to that object name reach it.
    go->AddComponent<ReciveAndroidMsgUtil>();
    DontDestroyOnLoad(go);
  }
  // Reached only when a bridge is newly bound: rewards registered through an earlier one are
  // forgotten, while the custom reward action is kept.
  actDict.clear();
  // The desktop stand-in answers where the Android host would.
  DesktopAdvert::SetAnswerTarget(kObjectName, ReciveAndroidMsgUtil::kRewardOperation);
  if (std::unique_ptr<JavaObject> made = JavaObject::New(JavaClassStr)) {
    javaObj = std::move(made);
  } else {
    Log::Error("JavaObject异常");
  }
  return instance.get();
}

void SendMsgAndroidUtil::Send(const std::string& message) {
  // Without a host object the message is dropped silently.
  if (javaObj) javaObj->Call(methodNameStr, message);
}

void SendMsgAndroidUtil::ClickStatePoint(const std::string& state) { Send("State" + state); }
void SendMsgAndroidUtil::ClickOpenSettingBtn(bool isOpen) { Send(isOpen ? "OpenSetting" : "CloseSetting"); }
void SendMsgAndroidUtil::ClickPauseBtn(bool isPause) { Send(isPause ? "PauseGame" : "ContinueGame"); }
void SendMsgAndroidUtil::ClickSelectBtn(const std::string& btnName) { Send("Click" + btnName); }
void SendMsgAndroidUtil::ClickSkillUpBtn(const std::string& skillName) { Send("SkillUp" + skillName); }
void SendMsgAndroidUtil::ClickUseSkillBtn() { Send("UseSkillBtn"); }
void SendMsgAndroidUtil::ClickOpenUIBtn(const std::string& uiName, bool isOpen) {
  Send((isOpen ? "Open" : "Close") + uiName);
}
void SendMsgAndroidUtil::LoadScene(const std::string& scenceName) { Send("Load" + scenceName); }

void SendMsgAndroidUtil::ClickWatchAdBtn(const std::string& adType, std::function<void()> act) {
  if (adType.empty()) {
    Log::Error("广告类型为空!");
    return;
  }
  const std::string key = "Reward" + adType;
  // Registered before sending, so an answer that arrives during the call already finds its action.
  // An adType of "Get500Coin" is filed as "RewardGet500Coin".
  actDict[key] = Reward{std::move(act), true};
  Send(key);
}

// Stays true after a reward is paid, since entries are disarmed and not erased; the armed check is
// left to DispatchRewardEvent.
bool SendMsgAndroidUtil::CheckRegister(const std::string& key) const { return actDict.count(key) > 0; }

void SendMsgAndroidUtil::DispatchRewardEvent(const std::string& str) {
  auto it = actDict.find(str);
  if (it == actDict.end() || !it->second.act) {
    Log::Error("事件为空:" + str);
    return;
  }
  if (!it->second.armed) {
    Log::Warning("Reward answer " + str + " came with no request waiting for it; nothing paid");
    return;
  }
  // Disarmed before it runs, so an action that fails or asks again cannot pay this answer twice.
  it->second.armed = false;
  // A copy: the action may register rewards itself.
  std::function<void()> act = it->second.act;
  act();
  Log::Info("<color=yellow>分发广告奖励!</color> " + str);
}

void SendMsgAndroidUtil::AddCustomAdReward(std::function<void(int)> act) {
  // An empty action is refused and leaves the earlier one in place.
  if (!act) {
    Log::Error("添加的事件为空!");
    return;
  }
  custRewardAct = std::move(act);
}

void SendMsgAndroidUtil::DispatchCustomReward(int num) {
  if (!custRewardAct) {
    Log::Error("Action异常!");
    return;
  }
  // Runs a copy, so the action may install a replacement for itself while it is running.
  std::function<void(int)> act = custRewardAct;
  act(num);
  Log::Info("分发自定义奖励!");
}
