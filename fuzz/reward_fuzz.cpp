// The host's reward texts, as the Java side sends them to "Util": a custom reward pays a
// positive count once or nothing, and the count it paid, sent again, pays the same; a
// reward key pays only the action registered under exactly that key, once per request.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bridge/ReciveAndroidMsgUtil.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/java/JavaHost.h"

namespace {
std::vector<int> g_paid;
int g_rewards = 0;
const std::string kKey = "RewardDoubleCoinWatch";

ReciveAndroidMsgUtil* Receiver() {
  static ReciveAndroidMsgUtil* receiver = [] {
    JavaHost::Select(nullptr);  // the messages to the host go nowhere
    SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
    bridge->AddCustomAdReward([](int n) { g_paid.push_back(n); });
    return bridge->gameObject()->AddComponent<ReciveAndroidMsgUtil>().get();
  }();
  return receiver;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::PrepareDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReciveAndroidMsgUtil* receiver = Receiver();

  g_paid.clear();
  receiver->CustomReward(text);
  FUZZ_CHECK(g_paid.size() <= 1);
  if (!g_paid.empty()) {
    const int paid = g_paid.front();
    FUZZ_CHECK(paid > 0);
    g_paid.clear();
    receiver->CustomReward("m" + std::to_string(paid));
    FUZZ_CHECK(g_paid.size() == 1 && g_paid.front() == paid);
  }

  g_rewards = 0;
  SendMsgAndroidUtil::Instance()->ClickWatchAdBtn("DoubleCoinWatch", [] { ++g_rewards; });
  receiver->GetAndroidMsg(text);
  FUZZ_CHECK(g_rewards == (text == kKey ? 1 : 0));
  receiver->GetAndroidMsg(kKey);
  FUZZ_CHECK(g_rewards == 1);
  return 0;
}
