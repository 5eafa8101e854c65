/*
 * The fields are public, so callers can set the level, player and objective count directly, and
 * the methods act on what they find there. The private constructor makes Instance() the place
 * where the session is created.
 */
#pragma once
// The play session: choices carried from scene to scene, and the one-time start-up.
#include "core/Enumerations.h"
#include "core/GameControllerLink.h"
#include "platform/engine/Object.h"

class GameManager {
 public:
  bool GameInitialized = false;
  int CurrentLevel = 1;
  int CurrentPlayer = 1;
  int Objectives = 0;
  Scenes NextSceneToLoad = Scenes::SplashScreen;
  GameState CurrentGameState = GameState::None;
  // Empty until InitializeGC() finds a controller, so check it before each use.
  Ref<TMK_GameControllerBase> GC;
  Scenes SessionStartScene = Scenes::GamePlay;
  GameMode CurrentGameMode = GameMode::LevelMode;

  static GameManager& Instance();

  void InitializeGame();
  void InitializeGC();
  void ObjectiveComplete();
  void GameLoose(int reasonIndex);
  void SwitchPlayer(int index, bool active);
  // Changes the state only; no clock is stopped here.
  void PauseTimer() { CurrentGameState = GameState::GamePaused; }
  void ResumeTimer() { CurrentGameState = GameState::GameResumed; }
  bool IsSFXControllerAvailable() const;

 private:
  GameManager() = default;
};
