/*
 * Creates host objects that route by message text alone; the method name is ignored.
 */
#include "platform/java/DesktopHost.h"

#include "platform/engine/Log.h"
#include "platform/java/DesktopAdvert.h"

namespace {
class DesktopHostObject : public JavaObject {
 public:
  void Call(const std::string& /*method*/, const std::string& text) override {
    if (text.starts_with("Reward")) {
      // The whole text, prefix included, is the reward key that comes back in the answer.
      DesktopAdvert::Play(text);
    } else {
      Log::Info("Desktop host: " + text);
    }
  }
};
}  // namespace

std::unique_ptr<JavaObject> DesktopHost::NewObject(const std::string& className) {
  if (className.empty()) {
    Log::Error("Desktop host: no class name given");
    return nullptr;
  }
  return std::make_unique<DesktopHostObject>();
}
