#pragma once
// The kit's level controller: sets up the level chosen by the session (or the survival
// level), places the players and items, presents the objectives one after another with the
// brief, runs the countdown, decides the level on the session's signals, pays the rewards,
// unlocks the next level, and offers pause, settings, retry, next and back.
#include <bitset>
#include <string>
#include <vector>

#include "core/Enumerations.h"
#include "core/GameControllerLink.h"
#include "kit/GameController/GamePlayUI.h"
#include "kit/GameController/LevelData.h"
#include "kit/GameController/PlayerAttributes.h"
#include "platform/engine/Coroutine.h"

class TMK_GameController : public TMK_GameControllerBase {
 public:
  using LevelData = PellamInteractive::Tamsel::GameController::LevelData;
  using PlayerAttributes = PellamInteractive::Tamsel::GameController::PlayerAttributes;
  using GamePlayUI = PellamInteractive::Tamsel::GameController::GamePlayUI;
  using GameOverReason = PellamInteractive::Tamsel::GameController::GameOverReason;

  static constexpr float kBriefTimeScale = 0.00001f;  // paused, brief or settings: nearly frozen
  static constexpr float kEndedTimeScale = 0.001f;    // behind the result panels
  static constexpr float kFreezeWait = 0.5f;
  static constexpr int kLastSeconds = 15;
  static constexpr int kTimeBonus = 30;

  Scenes PreviousScene = Scenes::MainMenu;
  Scenes NextScene = Scenes::GamePlay;
  bool EnableLoadingScreen = true;
  int StartLevel = 1;
  int LevelTime = 0;
  int TotalObjectives = 0;
  int CompletedObjectives = 0;
  GamePlayUI Interface;
  bool DeactivateOnStart = true;
  std::vector<PlayerAttributes> Players;
  bool EnableBriefing = true;
  std::vector<LevelData> Levels;
  bool EnableSurvivalBriefing = true;
  LevelData SurvivalLevel;
  bool EnableReason = true;
  std::vector<GameOverReason> Reasons;
  float GameWinDelay = 1;
  float GameLooseDelay = 1;
  float FadeDuration = 0.5f;
  int PlayableLevels = 10;
  int currentLevel = 0;
  int currentPlayer = 0;
  int minutes = 0;
  int seconds = 0;
  std::string currentTime;
  int Rewardamount = 0;
  int ObjectiveMarkerCount = 0;
  Ref<GameObject> MainPlayer;
  Scenes CurrentScene = Scenes::GamePlay;
  bool StartLoadNextScene = false;
  int reward = 0;
  float TimePerct = 0;

  void Start() override;

  // ---- set-up, in this order ----
  void InitializeScene();
  void InitializeLevel();
  void InitializePlayers();
  void SpawnPlayers();
  void SetupCurrentLevel();
  void ActivateCurrentLevel();
  void ActivateSurvivalMode();
  // The whole set-up for the session's game mode.
  void SetupScene();

  void SetObjectPosition(GameObject* Target, const Transform* Position);
  void SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer) override;
  void SwitchControls();
  void ActivatePlayer(int PlayerIndex);
  void DeactivatePlayer(int PlayerIndex, bool isActive);
  void ActivateObjective();
  void ObjectiveInstruction();
  void HideLevelBrief();

  // ---- while the level runs and after it ----
  void GameTimer();
  void IncreaseTime();
  bool IsSurvivalMode() const;
  void CheckLevelStatus(int ReasonIndex) override;
  void SetGameOverReason(int reasonIndex);
  Coroutine LevelStatusVerified(bool won);
  void GiveRewards();
  int CalculateRewardAmount(int index);
  void SaveRewards(CurrencyTypes RewardType, int rewardAmount);
  void UpdateLevel();
  void LoadCurrentLevel();
  void LoadNextLevel();
  void LoadPreviousLevel();
  void PauseGame();
  void ResumeGame();
  void OpenSettings();
  void CloseSettings();
  void ButtonPressedSFX();

  // The record being played: the survival level in survival mode, else the current level.
  LevelData& ActiveRecord();
  // The objective being presented (the last one once all are), or none.
  const PellamInteractive::Tamsel::GameController::ObjectivesInfo* CurrentObjective();
  // Won or lost: further signals change nothing.
  bool IsDecided() const { return outcome_ != Outcome::Open; }
  bool IsWon() const { return outcome_ == Outcome::Won; }
  // The reward paid by the last win, all entries together.
  int PaidReward() const { return paidReward_; }
  // Stars of the last win, 1 to 3: how many reward tiers, from the lowest, the time left
  // reached (0 while it is not won). A level mode win keeps its best in the save.
  int WonStars() const { return wonStars_; }
  // The reason the level was lost for (-1 while it is not lost).
  int LossReason() const { return lossReason_; }
  // The brief, the pause screen or the settings is open over the level.
  bool IsHeld() const { return held_.any(); }
  // Decided, and left nearly frozen behind its result panels.
  bool IsFrozen() const { return frozen_; }
  static std::string FormatTime(int minutes, int seconds);

 private:
  enum class Outcome { Open, Won, Lost };
  bool ValidLevel() const { return currentLevel >= 1 && currentLevel <= static_cast<int>(Levels.size()); }
  void StartTimer(const LevelData& record);
  void ShowBrief(const std::string& text);
  void SetPanel(Ref<GameObject>& panel, bool shown);
  // What holds the level nearly frozen: it runs again once nothing does.
  enum class Holder { Brief, Pause, Settings, Count };
  // A panel over the running level (pause, settings): shown with the level held, and gone.
  void HoldBehind(Ref<GameObject>& panel, Holder holder);
  void ReleaseFrom(Ref<GameObject>& panel, Holder holder);
  void SetGameState(GameState state);
  void StopMusic();
  // The shared start of every scene change; false once one has started.
  bool BeginSceneChange();
  int EarnedStars();

  Outcome outcome_ = Outcome::Open;
  bool timeUpReported_ = false;
  std::bitset<static_cast<std::size_t>(Holder::Count)> held_;
  bool frozen_ = false;
  int paidReward_ = 0;
  int wonStars_ = 0;
  int lossReason_ = -1;
};
