/*
 * Forwards the panel's buttons to the session, except the store button, which goes straight to the
 * store manager.
 */
#include "kit/TMK_Demo.h"

#include "core/GameManager.h"
#include "kit/TMK_StoreManager.h"
#include "platform/engine/Log.h"

void TMK_Demo::TaskComplete() { GameManager::Instance().ObjectiveComplete(); }
void TMK_Demo::GameLoose(int index) { GameManager::Instance().GameLoose(index); }
void TMK_Demo::PauseTimer() { GameManager::Instance().PauseTimer(); }
void TMK_Demo::ResumeTimer() { GameManager::Instance().ResumeTimer(); }
void TMK_Demo::SwitchPlayer(int index) { GameManager::Instance().SwitchPlayer(index, true); }

void TMK_Demo::OpenStore() {
  // With no store manager present, the button only logs a warning.
  if (TMK_StoreManager::Instance) {
    TMK_StoreManager::Instance->OpenStore(false);
  } else {
    Log::Warning("StoreManager Instace not found !");
  }
}
