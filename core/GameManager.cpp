/*
 * Keeps the one game session and links the gameplay code to the level controller of the current
 * scene. Instance creates the session on first use; InitializeGame then loads the save, and
 * InitializeGC looks up the controller that later calls forward to. With no controller found,
 * those forwards do nothing.
 */
#include "core/GameManager.h"

#include "core/SaveData.h"
#include "core/SoundControllerLink.h"
#include "core/TMK_SaveLoad.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"

namespace {
GameManager*& Slot() {
  static GameManager* instance = nullptr;
  return instance;
}

// A fresh process starts without a session.
const ProcessReset resetSession([] {
  delete Slot();
  Slot() = nullptr;
});
}  // namespace

GameManager& GameManager::Instance() {
  if (!Slot()) Slot() = new GameManager();
  return *Slot();
}

void GameManager::InitializeGame() {
  if (GameInitialized) return;
  // The flag is set last, and a repeated call returns early, so the live record is not replaced by
  // a new one.
  SaveData::Instance = std::make_unique<SaveData>();
  TMK_SaveLoad::LoadProgress();
  GameInitialized = true;
}

void GameManager::InitializeGC() {
  GameObject* go = GameObject::FindWithTag("GameController");
  GC = go ? go->GetComponent<TMK_GameControllerBase>() : nullptr;
}

void GameManager::ObjectiveComplete() {
  if (Objectives > 0) --Objectives;
  if (Objectives >= 0 && GC) GC->CheckLevelStatus(0);
}

void GameManager::GameLoose(int reasonIndex) {
  if (CurrentGameState == GameState::GameLoose) {
    Log::Warning("Game loose is being called multiple times !");
    return;
  }
  // Set before the controller is told, so a call that comes back here from CheckLevelStatus stops
  // at the guard.
  CurrentGameState = GameState::GameLoose;
  if (GC) GC->CheckLevelStatus(reasonIndex);
}

void GameManager::SwitchPlayer(int index, bool active) {
  if (GC) GC->SwitchPlayer(index, active);
}

bool GameManager::IsSFXControllerAvailable() const { return TMK_SFXControllerBase::Exists(); }
