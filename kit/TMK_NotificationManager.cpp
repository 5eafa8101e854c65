/*
 * Keeps the first notification manager alive across scene loads and stops setup early for a later
 * copy; the remote registration callback logs the error text and leaves the token unused.
 */
#include "kit/TMK_NotificationManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingletonCopy.h"

void TMK_NotificationManager::Awake() {
  if (!KeepFirstCopy(Instance, this)) return;
  DontDestroyOnLoad(gameObject());
}

void TMK_NotificationManager::DidFinishRegisterForRemoteNotificationEvent(const std::string& /*_deviceToken*/,
                                                                          const std::string& _error) {
  Log::Info("Request to register for remote notification finished. Error = " + _error + ".");
}
