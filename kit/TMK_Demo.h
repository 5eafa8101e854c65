#pragma once
// Buttons that drive a running level by hand (the demo panel): complete the objective, lose
// for a reason, hold and release the countdown, switch players, open the store.
#include "platform/engine/Behaviour.h"

class TMK_Demo : public Behaviour {
 public:
  void TaskComplete();
  void GameLoose(int index);
  void PauseTimer();
  void ResumeTimer();
  void SwitchPlayer(int index);
  void OpenStore();
};
