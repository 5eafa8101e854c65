#pragma once
// Local and remote notifications. The game schedules none, so the operations do nothing;
// the manager is still the one persistent object that the platform's callbacks reach.
#include <string>

#include "platform/engine/Behaviour.h"

class TMK_NotificationManager : public Behaviour {
 public:
  static inline Ref<TMK_NotificationManager> Instance;

  void Awake() override;

  void InitNotificationManager() {}
  void ScheduleNotification() {}
  void CancelAllLocalNotifications() {}
  void DidFinishRegisterForRemoteNotificationEvent(const std::string& _deviceToken, const std::string& _error);
};
