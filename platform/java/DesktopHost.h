#pragma once
// The built-in host of desktop runs, standing in for the Android application: whatever host
// class the game asks for, it provides one that plays a rewarded advert for every "Reward"
// message and logs the others.
#include "platform/java/JavaHost.h"

class DesktopHost : public JavaHost {
 public:
  std::unique_ptr<JavaObject> NewObject(const std::string& className) override;
};
