/*
 * Turns messages from the host into rewards. OnMessage picks a handler by operation name;
 * GetAndroidMsg checks the key with SendMsgAndroidUtil before dispatching it, and CustomReward
 * reads a count off the end of the text. Input that fails a check is logged and pays nothing.
 */
#include "bridge/ReciveAndroidMsgUtil.h"

#include <charconv>
#include <cstdint>

#include "bridge/SendMsgAndroidUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

// Searches again whenever the cached reference is empty, and returns null if the search finds no
// receiver.
ReciveAndroidMsgUtil* ReciveAndroidMsgUtil::Instance() {
  if (!instance) instance = FindObjectOfType<ReciveAndroidMsgUtil>();
  return instance.get();
}

void ReciveAndroidMsgUtil::Awake() {
  const std::string& scene = SceneManager::ActiveSceneName();
  // Before the first scene there is no name to match: that receiver is no duplicate.
  if (!scene.empty() && scene == Mark) {
    // A second receiver woke up in the scene that made the first one.
    Destroy(gameObject());
  } else {
    DontDestroyOnLoad(gameObject());
  }
  Mark = scene;
}

bool ReciveAndroidMsgUtil::OnMessage(const std::string& operation, const std::string& text) {
  if (operation == kRewardOperation) {
    GetAndroidMsg(text);
  } else if (operation == kCustomRewardOperation) {
    CustomReward(text);
  } else {
    // Tells the caller that the operation is not one of this receiver's.
    return false;
  }
  return true;
}

void ReciveAndroidMsgUtil::GetAndroidMsg(const std::string& rewardType) {
  SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
  if (!bridge->CheckRegister(rewardType)) {
    Log::Error("参数异常或未注册Action:" + rewardType);
    return;
  }
  bridge->DispatchRewardEvent(rewardType);
}

void ReciveAndroidMsgUtil::CustomReward(const std::string& rewardType) {
  const std::size_t m = rewardType.rfind('m');
  // Without an "m" the whole text is the number. "Custom25" and "25" both give 25, while "Custom"
  // and an empty text stop at the check below.
  const std::size_t digits = m == std::string::npos ? 0 : m + 1;
  if (rewardType.size() <= digits) {
    Log::Error("未添加数量!");
    return;
  }
  const char* first = rewardType.data() + digits;
  const char* last = rewardType.data() + rewardType.size();
  std::int32_t count = 0;
  auto [end, error] = std::from_chars(first, last, count);
  // The digits must fill the rest of the text, so "12x" is refused, as is a number too large for
  // 32 bits. A negative count parses and is caught by the next check.
  if (error != std::errc() || end != last) {
    Log::Error("数量格式异常:" + rewardType.substr(digits));
    return;
  }
  if (count < 1) {
    Log::Error("数量异常:" + std::to_string(count));
    return;
  }
  SendMsgAndroidUtil::Instance()->DispatchCustomReward(count);
}
