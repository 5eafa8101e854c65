#pragma once
// What the game knows about the device and the application. On the desktop these are
// settings with defaults; on a phone the host fills them in.
#include <string>

#include "platform/engine/ProcessReset.h"

class DeviceInfo {
 public:
  static const std::string& Model() { return model_; }
  static const std::string& ApplicationIdentifier() { return identifier_; }
  static const std::string& ApplicationVersion() { return version_; }
  static void SetModel(std::string model) { model_ = std::move(model); }
  static void SetApplicationIdentifier(std::string id) { identifier_ = std::move(id); }
  static void SetApplicationVersion(std::string version) { version_ = std::move(version); }

 private:
  static inline std::string model_ = "Linux Desktop";
  static inline std::string identifier_ = "com.glimmerbay.spintops";
  static inline std::string version_ = "1.0.0";
  static inline const ProcessReset forget_{[] {
    model_ = "Linux Desktop";
    identifier_ = "com.glimmerbay.spintops";
    version_ = "1.0.0";
  }};
};
