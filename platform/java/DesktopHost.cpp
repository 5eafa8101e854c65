#include "platform/java/DesktopHost.h"

#include "platform/engine/Log.h"
#include "platform/java/DesktopAdvert.h"

namespace {
class DesktopHostObject : public JavaObject {
 public:
  void Call(const std::string& method, const std::string& text) override {
    if (method != DesktopHost::kHostMethod) {
      Log::Error(std::string("Desktop host: ") + DesktopHost::kHostClass + " has no method " + method);
      return;
    }
    if (text.starts_with("Reward")) {
      DesktopAdvert::Play(text);
    } else {
      Log::Info("Desktop host: " + text);
    }
  }
};
}  // namespace

std::unique_ptr<JavaObject> DesktopHost::NewObject(const std::string& className) {
  if (className != kHostClass) {
    Log::Error("Desktop host: no class " + className);
    return nullptr;
  }
  return std::make_unique<DesktopHostObject>();
}
