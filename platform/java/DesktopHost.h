#pragma once
// The built-in host of desktop runs, standing in for the Android application: it provides
// the application's host class and plays a rewarded advert for every "Reward" message.
#include "platform/java/JavaHost.h"

class DesktopHost : public JavaHost {
 public:
  // The one class it provides, the same one the Android application ships.
  static constexpr const char* kHostClass = "com.android.boot.faker.AndroidHelper";
  static constexpr const char* kHostMethod = "invoke";

  std::unique_ptr<JavaObject> NewObject(const std::string& className) override;
};
