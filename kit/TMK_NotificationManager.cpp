#include "kit/TMK_NotificationManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void TMK_NotificationManager::Awake() {
  if (Instance && Instance.get() != this) {
    DestroyImmediate(gameObject());
    return;
  }
  Instance = this;
  DontDestroyOnLoad(gameObject());
}

void TMK_NotificationManager::DidFinishRegisterForRemoteNotificationEvent(const std::string& /*_deviceToken*/,
                                                                        const std::string& _error) {
  Log::Info("Request to register for remote notification finished. Error = " + _error + ".");
}
