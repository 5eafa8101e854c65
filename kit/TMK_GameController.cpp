/*
 * Sets up a kit level, runs its clock and objectives, and settles the result. SetupScene chooses
 * the level and player before placing and activating them, since the later steps index by those
 * choices. CheckLevelStatus takes each progress report and decides the level once, from the
 * session's state and objective count; the result routine then saves, shows the panels and freezes
 * time. The brief, pause and settings screens mark themselves in held_, which tells whether the
 * level is still held. Each scene change passes BeginSceneChange, which lets only the first
 * through.
 */
#include "kit/TMK_GameController.h"

#include <algorithm>
#include <cstdio>

#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "core/TMK_SaveLoad.h"
#include "kit/KitFlow.h"
#include "kit/LevelPace.h"
#include "kit/TMK_SFXController.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/ScreenFader.h"

namespace {
std::string Decimal(int n) { return std::to_string(n); }
}  // namespace

void TMK_GameController::Start() {
  GameManager::Instance().InitializeGame();
  GameManager::Instance().InitializeGC();
  // Sets CurrentScene, so it has to run before the advert settings of that scene are read.
  InitializeScene();
  KitFlow::ReadSceneAdverts(CurrentScene);
}

// ---------------------------------------------------------------- set-up

void TMK_GameController::InitializeScene() {
  // The main loop always runs at 60 frames a second, so there is no rate to set here.
  Time::SetTimeScale(1);
  GameManager::Instance().CurrentGameState = GameState::None;
  CurrentScene = Scenes::GamePlay;
  PlayableLevels = TMKSettings::GetPlayableLevels();
  FadeDuration = TMKSettings::GetFadeDuration();
  AudioListener::SetPause(false);
  for (Ref<GameObject>* panel :
       {&Interface.PauseScreen, &Interface.LevelBrief, &Interface.LevelFailed, &Interface.LevelComplete,
        &Interface.GameComplete, &Interface.RewardsPanel, &Interface.GameTimer, &Interface.ReasonPanel}) {
    SetPanel(*panel, false);
  }
}

// Picks currentLevel, counted from 1, and the matching currentPlayer. The other set-up steps
// depend on both, so this runs first.
void TMK_GameController::InitializeLevel() {
  if (Levels.empty()) {
    Log::Error("You have not defined any levels in the editor!");
    return;
  }
  // All level objects are hidden here; ActivateCurrentLevel or ActivateSurvivalMode later shows
  // the one that is played.
  for (LevelData& level : Levels) {
    if (level.LevelObject) level.LevelObject->SetActive(false);
  }
  if (SurvivalLevel.LevelObject) SurvivalLevel.LevelObject->SetActive(false);
  GameManager& session = GameManager::Instance();
  // A session that began directly in the gameplay scene has no level chosen on a menu, so
  // StartLevel is used instead.
  currentLevel = session.SessionStartScene == Scenes::GamePlay ? StartLevel : session.CurrentLevel;
  if (!ValidLevel()) {
    Log::Error("Level->" + Decimal(currentLevel) + " has not been defined in the editor !");
    // Levels count from 1, so 0 stands for no level and the later steps return at their ValidLevel
    // test.
    currentLevel = 0;
    return;
  }
  // PlayerIndex counts from 0 and currentPlayer from 1, hence the added one: a PlayerIndex of 2
  // makes player 3 current. A session begun on the selection screen keeps the player chosen there.
  currentPlayer = session.SessionStartScene == Scenes::PlayerSelection
                      ? session.CurrentPlayer
                      : Levels[static_cast<std::size_t>(currentLevel - 1)].PrimaryPlayer.PlayerIndex + 1;
  session.CurrentLevel = currentLevel;
}

void TMK_GameController::InitializePlayers() {
  if (Players.empty()) {
    Log::Error("No Players have been assigned in the inspector !");
    return;
  }
  for (const PlayerAttributes& player : Players) {
    if (DeactivateOnStart && player.PlayerObject) player.PlayerObject->SetActive(false);
    // Controls start hidden for everyone; SwitchControls shows only those of the current player.
    player.ShowControls(false);
  }
}

void TMK_GameController::SpawnPlayers() {
  const int n = static_cast<int>(Players.size());
  if (n == 0 || !ValidLevel()) return;
  if (currentPlayer > n || currentPlayer < 1) {
    Log::Error("Player->" + Decimal(currentPlayer) + " has not been assigned in the inspector !");
    return;
  }
  const LevelData& level = Levels[static_cast<std::size_t>(currentLevel - 1)];
  // In survival the spawn points come from SurvivalLevel, although currentLevel must still name a
  // valid level.
  const LevelData& record = IsSurvivalMode() ? SurvivalLevel : level;
  const int p = level.PrimaryPlayer.PlayerIndex;
  if (p >= 0 && p < n) {
    // The player is placed before SwitchPlayer activates it, so it first appears at its spawn
    // point.
    SetObjectPosition(Players[static_cast<std::size_t>(currentPlayer - 1)].PlayerObject.get(),
                      record.PrimaryPlayer.SpawnPoint.get());
    SwitchPlayer(currentPlayer, true);
  }
  if (!record.EnableSecondaryPlayers) return;
  if (record.SecondaryPlayers.empty()) {
    Log::Warning("You have not specified any secondary players for Level->" + Decimal(currentLevel));
    return;
  }
  // A bad entry is logged and passed over, so the remaining secondary players still get their
  // places. The indexes here count from 0, unlike currentPlayer.
  for (const auto& spawn : record.SecondaryPlayers) {
    if (spawn.PlayerIndex == record.PrimaryPlayer.PlayerIndex) {
      Log::Error("Secondary player at Index->" + Decimal(spawn.PlayerIndex) + " already specified as primary !");
    } else if (spawn.PlayerIndex >= 0 && spawn.PlayerIndex < n) {
      SetObjectPosition(Players[static_cast<std::size_t>(spawn.PlayerIndex)].PlayerObject.get(),
                        spawn.SpawnPoint.get());
    } else {
      Log::Error("Player at Index->" + Decimal(spawn.PlayerIndex) + " has not been assigned in the inspector !");
    }
  }
}

// Reports gaps in the level's data, hides the objective markers and places the items. Missing
// objectives, instructions or rewards are only logged, and set-up goes on.
void TMK_GameController::SetupCurrentLevel() {
  if (!ValidLevel()) return;
  LevelData& level = Levels[static_cast<std::size_t>(currentLevel - 1)];
  if (level.Objectives.empty()) {
    Log::Error("No Objectives have been defined in the inspector !");
  }
  for (std::size_t i = 0; i < level.Objectives.size(); ++i) {
    const auto& objective = level.Objectives[i];
    if (objective.ObjectiveMarker) objective.ObjectiveMarker->SetActive(false);
    if (objective.Instruction.empty()) {
      Log::Warning("Please write insctruction for Level->" + Decimal(currentLevel) + " Objective->" +
                   Decimal(static_cast<int>(i) + 1) + " in the inspector !");
    }
  }
  for (const auto& item : level.Items) SetObjectPosition(item.Item.get(), item.SpawnPoint.get());
  if (level.EnableRewards && level.LevelRewards.empty()) Log::Error("No Rewards have been defined in the inspector !");
}

// Keeps the chosen level's object and destroys those of the other levels, then resets the
// objective counts and starts the clock and the first objective.
void TMK_GameController::ActivateCurrentLevel() {
  if (!ValidLevel()) return;
  for (std::size_t i = 0; i < Levels.size(); ++i) {
    GameObject* object = Levels[i].LevelObject.get();
    if (!object) continue;
    if (static_cast<int>(i) == currentLevel - 1) {
      object->SetActive(true);
    } else {
      Destroy(object);
    }
  }
  // The parent objects of the primary spawn points go too, for the played level as well. This is
  // why SpawnPlayers, which copies positions from those points, has to run earlier.
  for (LevelData& level : Levels) {
    Transform* spawn = level.PrimaryPlayer.SpawnPoint.get();
    if (spawn && spawn->parent()) Destroy(spawn->parent()->gameObject());
  }
  LevelData& level = Levels[static_cast<std::size_t>(currentLevel - 1)];
  TotalObjectives = static_cast<int>(level.Objectives.size());
  CompletedObjectives = 0;
  // The session keeps its own count beside CompletedObjectives. The clock runs only while it is at
  // least 1, and CheckLevelStatus declares a win when it is 0.
  GameManager::Instance().Objectives = TotalObjectives;
  StartTimer(level);
  if (TotalObjectives >= 1) ActivateObjective();
}

// Survival counterpart of ActivateCurrentLevel: counts and clock come from SurvivalLevel, and all
// ordinary level objects are destroyed.
void TMK_GameController::ActivateSurvivalMode() {
  // With this off, CheckLevelStatus does not fill or show the reason panel on a loss.
  EnableReason = false;
  // The text sits in a panel of its own, so its parent is hidden to take the frame away as well.
  if (Interface.ObjectiveText && Interface.ObjectiveText->transform()->parent()) {
    Interface.ObjectiveText->transform()->parent()->gameObject()->SetActive(false);
  }
  for (const auto& objective : SurvivalLevel.Objectives) {
    if (objective.ObjectiveMarker) objective.ObjectiveMarker->SetActive(false);
  }
  TotalObjectives = static_cast<int>(SurvivalLevel.Objectives.size());
  CompletedObjectives = 0;
  GameManager::Instance().Objectives = TotalObjectives;
  StartTimer(SurvivalLevel);
  for (LevelData& level : Levels) {
    if (level.LevelObject) Destroy(level.LevelObject.get());
  }
  if (SurvivalLevel.LevelObject) SurvivalLevel.LevelObject->SetActive(true);
  for (const auto& item : SurvivalLevel.Items) SetObjectPosition(item.Item.get(), item.SpawnPoint.get());
  if (EnableSurvivalBriefing) ShowBrief(SurvivalLevel.LevelBrief);
}

// The order matters: the level gives the default player, the players must be hidden before the
// chosen one is switched on, and placing must come before activation destroys the spawn points.
void TMK_GameController::SetupScene() {
  InitializeLevel();
  InitializePlayers();
  SpawnPlayers();
  SetupCurrentLevel();
  if (IsSurvivalMode()) {
    ActivateSurvivalMode();
  } else {
    ActivateCurrentLevel();
  }
}

void TMK_GameController::StartTimer(const LevelData& record) {
  // Set even when the timer is off, because the reward and star percentages divide LevelTime by
  // the same total. A record of 1 minute 30 gives 90.
  LevelTime = record.TotalSeconds();
  timeUpReported_ = false;
  if (!record.EnableTimer) {
    SetPanel(Interface.GameTimer, false);
    return;
  }
  SetPanel(Interface.GameTimer, true);
  minutes = record.Minutes;
  seconds = record.Seconds;
  currentTime = FormatTime(minutes, seconds);
  if (Interface.TimerText) Interface.TimerText->text = currentTime;
  // Ticks once a second from now on, until LevelStatusVerified cancels it. Ticks during a pause
  // return early instead of being cancelled.
  InvokeRepeating(&TMK_GameController::GameTimer, "GameTimer", 0, 1);
}

void TMK_GameController::SetObjectPosition(GameObject* Target, const Transform* Position) {
  if (!Target || !Position) return;
  Target->transform()->SetPosition(Position->position());
  Target->transform()->SetRotation(Position->rotation());
}

// PlayerIndex counts from 1 here. Passing false for DisableCurrentPlayer leaves the previous
// player's object active, but its controls are hidden either way.
void TMK_GameController::SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer) {
  if (PlayerIndex < 1 || PlayerIndex > static_cast<int>(Players.size())) {
    Log::Error("Player at index-> " + Decimal(PlayerIndex) + " does not exist !");
    return;
  }
  // MainPlayer still names the old player here; ActivatePlayer replaces it below, so hiding has to
  // come first.
  if (MainPlayer && DisableCurrentPlayer) MainPlayer->SetActive(false);
  // Control goes with the switch, so the switched-to player is the one steered.
  currentPlayer = PlayerIndex;
  // Reads currentPlayer, so it must follow the assignment above.
  SwitchControls();
  ActivatePlayer(PlayerIndex);
}

void TMK_GameController::SwitchControls() {
  // Hiding all the groups first leaves at most one set of controls shown, whichever player had
  // them before.
  for (const PlayerAttributes& player : Players) player.ShowControls(false);
  if (currentPlayer < 1 || currentPlayer > static_cast<int>(Players.size())) return;
  const PlayerAttributes& current = Players[static_cast<std::size_t>(currentPlayer - 1)];
  if (current.PlayerObject) current.PlayerObject->SetActive(true);
  current.ShowControls(true);
}

void TMK_GameController::ActivatePlayer(int PlayerIndex) {
  if (PlayerIndex < 1 || PlayerIndex > static_cast<int>(Players.size())) return;
  MainPlayer = Players[static_cast<std::size_t>(PlayerIndex - 1)].PlayerObject;
  if (MainPlayer) MainPlayer->SetActive(true);
}

void TMK_GameController::DeactivatePlayer(int /*PlayerIndex*/, bool isActive) {
  if (isActive && MainPlayer) MainPlayer->SetActive(false);
}

// Moves the marker on by one objective. ObjectiveMarkerCount is the number already announced, so
// it is also the index of the next. With three objectives, the calls show marker 0, swap 0 for 1,
// swap 1 for 2, and at last only hide 2.
void TMK_GameController::ActivateObjective() {
  auto& objectives = ActiveRecord().Objectives;
  const int n = static_cast<int>(objectives.size());
  const int m = ObjectiveMarkerCount;
  // Ignores indexes out of range and objectives without a marker, so the cases below need no
  // checks of their own.
  auto show = [&](int i, bool shown) {
    if (i >= 0 && i < n && objectives[static_cast<std::size_t>(i)].ObjectiveMarker) {
      objectives[static_cast<std::size_t>(i)].ObjectiveMarker->SetActive(shown);
    }
  };
  if (n == 0) return;
  if (m == 0) {
    show(0, true);
    ObjectiveInstruction();
  } else if (m >= n) {
    show(n - 1, false);
  } else {
    show(m - 1, false);
    show(m, true);
    // Also raises ObjectiveMarkerCount, which is why m was copied at the top and the markers are
    // switched before this call.
    ObjectiveInstruction();
  }
}

void TMK_GameController::ObjectiveInstruction() {
  auto& objectives = ActiveRecord().Objectives;
  if (ObjectiveMarkerCount >= static_cast<int>(objectives.size())) return;
  if (Interface.ObjectiveText) {
    LocalizedText::Show(Interface.ObjectiveText.get(),
                        Say(objectives[static_cast<std::size_t>(ObjectiveMarkerCount)].Instruction));
  }
  // Raised only after the instruction was read, since the old value is its index. From here the
  // count is one past the current objective.
  ++ObjectiveMarkerCount;
  // CheckLevelStatus raises CompletedObjectives before it asks for the next objective, so the
  // brief comes up with the first one only.
  if (EnableBriefing && CompletedObjectives == 0) ShowBrief(ActiveRecord().LevelBrief);
}

void TMK_GameController::ShowBrief(const std::string& text) {
  if (Interface.BriefingText) LocalizedText::Show(Interface.BriefingText.get(), Say(text));
  SetPanel(Interface.LevelBrief, true);
  // Marked before Follow, which asks the level whether it is held.
  held_.set(static_cast<std::size_t>(Holder::Brief));
  LevelPace::Follow(this);
  // The paused state is what makes GameTimer skip its ticks while the brief is read.
  SetGameState(GameState::GamePaused);
}

void TMK_GameController::HideLevelBrief() {
  ButtonPressedSFX();
  SetPanel(Interface.LevelBrief, false);
  held_.reset(static_cast<std::size_t>(Holder::Brief));
  LevelPace::Follow(this);
  SetGameState(GameState::GameResumed);
}

// ---------------------------------------------------------------- running

std::string TMK_GameController::FormatTime(int minutes, int seconds) {
  // Two ints of up to 11 characters each, the colon and the terminator need 24 bytes, so the text
  // always fits. Values below 10 get a leading zero: 5 and 7 give 05:07.
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

// One tick of the countdown. It lowers LevelTime, refreshes the label, warns during the last
// seconds and reports the time-out once.
void TMK_GameController::GameTimer() {
  GameManager& session = GameManager::Instance();
  if (session.CurrentGameState == GameState::GamePaused || session.CurrentGameState == GameState::GameLoose) return;
  // The clock stops at zero: survival goes on past its time-out without showing -00:01.
  if (LevelTime > 0 && session.Objectives >= 1) --LevelTime;
  // 95 seconds left become 1 and 35, shown as 01:35.
  minutes = LevelTime / 60;
  seconds = LevelTime % 60;
  currentTime = FormatTime(minutes, seconds);
  if (Interface.TimerText) Interface.TimerText->text = currentTime;
  if (LevelTime >= 1 && LevelTime <= kLastSeconds) {
    if (Interface.TimerText) Interface.TimerText->color = Color{1, 0, 0, 1};
    KitFlow::PlaySound(SoundType::CountDown);
    // At least a second is left here, so the time-out test below is not needed.
    return;
  }
  // LevelTime stays at 0 while ticks go on, so without the flag each later tick would report the
  // time-out again.
  if (LevelTime == 0 && session.Objectives >= 1 && !timeUpReported_) {
    timeUpReported_ = true;
    if (IsSurvivalMode()) {
      // In survival, running out of time completes an objective; in an ordinary level it loses the
      // game with reason 0.
      session.ObjectiveComplete();
    } else {
      session.GameLoose(0);
    }
  }
}

void TMK_GameController::IncreaseTime() {
  LevelTime += kTimeBonus;
  // Cleared so that the clock can report again when the added time has run out as well.
  timeUpReported_ = false;
}

bool TMK_GameController::IsSurvivalMode() const {
  // Any mode other than LevelMode counts as survival here.
  return GameManager::Instance().CurrentGameMode != GameMode::LevelMode;
}

// Gives the record being played. It falls back to SurvivalLevel when no level is valid, so callers
// always get a usable reference, though its lists may be empty.
TMK_GameController::LevelData& TMK_GameController::ActiveRecord() {
  if (IsSurvivalMode() || !ValidLevel()) return SurvivalLevel;
  return Levels[static_cast<std::size_t>(currentLevel - 1)];
}

// Null until the first objective is announced. After that ObjectiveMarkerCount is one past the
// current index, so a count of 2 gives index 1. The cap at the list size keeps the last objective
// current once all are announced.
const PellamInteractive::Tamsel::GameController::ObjectivesInfo* TMK_GameController::CurrentObjective() {
  auto& objectives = ActiveRecord().Objectives;
  if (objectives.empty() || ObjectiveMarkerCount == 0) return nullptr;
  return &objectives[static_cast<std::size_t>(std::min<int>(ObjectiveMarkerCount, static_cast<int>(objectives.size())) -
                                              1)];
}

// Takes one progress report. The session's state and objective count must be up to date before the
// call, since they decide between a loss, a win and moving on to the next objective.
void TMK_GameController::CheckLevelStatus(int ReasonIndex) {
  // A decided level stays decided: no second payout, routine or result.
  if (IsDecided()) return;
  GameManager& session = GameManager::Instance();
  LevelData& record = ActiveRecord();
  if (CompletedObjectives != TotalObjectives) {
    if (CompletedObjectives >= 0 && CompletedObjectives < static_cast<int>(record.Objectives.size())) {
      // CompletedObjectives is still the old count here, which is the index of the objective just
      // finished: the first report fires the event of objective 0.
      record.Objectives[static_cast<std::size_t>(CompletedObjectives)].OnObjectiveComplete.Invoke();
    }
    ++CompletedObjectives;
  }
  // The loss is tested before the objective count, so a lost level cannot also be won by the same
  // report.
  if (session.CurrentGameState == GameState::GameLoose) {
    // Setting the outcome is what makes later calls return at the top.
    outcome_ = Outcome::Lost;
    lossReason_ = ReasonIndex;
    if (EnableReason) SetGameOverReason(ReasonIndex);
    StopMusic();
    KitFlow::PlaySound(SoundType::LevelFailed);
    StartCoroutine(LevelStatusVerified(false));
    return;
  }
  if (session.Objectives < 0) return;
  if (record.Objectives.empty()) {
    Log::Warning("No Objectives have been defined in the inspector !");
  } else {
    // Also runs for the last objective, where it only hides that objective's marker.
    ActivateObjective();
  }
  if (session.Objectives > 0) return;
  outcome_ = Outcome::Won;
  // Worked out now, from the time left at the moment of winning, and kept for UpdateLevel to
  // store.
  wonStars_ = EarnedStars();
  // Coins are added before the result routine starts, so the save made there includes them.
  if (record.EnableRewards) GiveRewards();
  StopMusic();
  KitFlow::PlaySound(SoundType::LevelComplete);
  StartCoroutine(LevelStatusVerified(true));
}

// Fills the reason panel from Reasons, indexed from 0. An unknown index is logged and the panel is
// not shown.
void TMK_GameController::SetGameOverReason(int reasonIndex) {
  if (reasonIndex < 0 || reasonIndex >= static_cast<int>(Reasons.size())) {
    Log::Error("Game over reason for index " + Decimal(reasonIndex) + " does not exist !");
    return;
  }
  const GameOverReason& reason = Reasons[static_cast<std::size_t>(reasonIndex)];
  if (Interface.ReasonIcon) Interface.ReasonIcon->sprite = reason.Icon;
  if (Interface.ReasonText) LocalizedText::Show(Interface.ReasonText.get(), Say(reason.Reason));
  SetPanel(Interface.ReasonPanel, true);
}

Coroutine TMK_GameController::LevelStatusVerified(bool won) {
  // Stops the repeating GameTimer, so no tick can change the clock or sound the countdown behind
  // the result.
  CancelInvoke();
  if (won) {
    // Saved before the wait, because leaving the level stops this coroutine and the win must not
    // depend on the panel having appeared.
    UpdateLevel();
    co_await WaitForSeconds{GameWinDelay};
    // Winning the last playable level shows the game's end panel instead of the one for a single
    // level.
    SetPanel(currentLevel == PlayableLevels ? Interface.GameComplete : Interface.LevelComplete, true);
  } else {
    co_await WaitForSeconds{GameLooseDelay};
    SetPanel(Interface.LevelFailed, true);
  }
  if (IsSurvivalMode()) {
    SetPanel(Interface.GameComplete, true);
    // The win branch above may just have shown LevelComplete; survival shows GameComplete instead.
    SetPanel(Interface.LevelComplete, false);
    SetPanel(Interface.RewardsPanel, SurvivalLevel.EnableRewards && won);
  } else {
    SetPanel(Interface.RewardsPanel, ActiveRecord().EnableRewards && won);
  }
  co_await WaitForSeconds{kFreezeWait};
  // Set before Follow, which reads it. The wait above lets game time run on for a moment after the
  // panels appear.
  frozen_ = true;
  LevelPace::Follow(this);
}

void TMK_GameController::GiveRewards() {
  LevelData& record = ActiveRecord();
  if (record.LevelRewards.empty()) {
    Log::Error("No rewards have been defined in the inspector !");
    return;
  }
  // Totals the coins only, starting afresh for this win, while Rewardamount holds just the latest
  // entry.
  paidReward_ = 0;
  for (std::size_t i = 0; i < record.LevelRewards.size(); ++i) {
    Rewardamount = CalculateRewardAmount(static_cast<int>(i));
    // Labels pair with rewards by index. A reward beyond the last label, or with an empty one, is
    // still saved.
    if (i < Interface.RewardsText.size() && Interface.RewardsText[i])
      Interface.RewardsText[i]->text = Decimal(Rewardamount);
    SaveRewards(record.LevelRewards[i].RewardType, Rewardamount);
    if (record.LevelRewards[i].RewardType == CurrencyTypes::Coins) paidReward_ += Rewardamount;
    Log::Info("Reward # " + Decimal(static_cast<int>(i)) + "-> " + Decimal(Rewardamount) + " " +
              ToString(record.LevelRewards[i].RewardType));
  }
}

int TMK_GameController::CalculateRewardAmount(int index) {
  LevelData& record = ActiveRecord();
  const int total = record.TotalSeconds();
  // The share of time left, in percent: 45 seconds of 60 give 75. A record without any time counts
  // as 0, which avoids a division by zero.
  TimePerct = total == 0 ? 0.0f : static_cast<float>(LevelTime) * 100.0f / static_cast<float>(total);
  // Dropping the fraction leaves no gap between whole-number ranges: 49.9 percent becomes 49 and
  // falls in a range of 0 to 49, not between it and one starting at 50.
  const int p = static_cast<int>(TimePerct);
  // Each entry starts from nothing: an entry none of whose conditions hold pays 0.
  reward = 0;
  if (index < 0 || index >= static_cast<int>(record.LevelRewards.size())) return reward;
  for (const auto& condition : record.LevelRewards[static_cast<std::size_t>(index)].RewardConditions) {
    // Both ends belong to the range. Where ranges overlap, the last matching condition sets the
    // amount; the amounts are not added up.
    if (condition.MinMaxTime.x <= static_cast<float>(p) && static_cast<float>(p) <= condition.MinMaxTime.y) {
      reward = condition.RewardAmount;
    }
  }
  return reward;
}

void TMK_GameController::SaveRewards(CurrencyTypes RewardType, int rewardAmount) {
  // Changes only the record in memory; UpdateLevel writes it to disk. Only coins are added to it.
  if (RewardType == CurrencyTypes::Coins && SaveData::Instance) SaveData::Instance->AddCoins(rewardAmount);
}

// Rates a win by the tiers of the first reward entry, one star for each tier whose lower bound is
// reached. With tiers starting at 0, 40 and 70, half the time left earns two stars.
int TMK_GameController::EarnedStars() {
  LevelData& record = ActiveRecord();
  const int total = record.TotalSeconds();
  // Without a time or reward tiers there is nothing to measure against, so a win earns the full
  // number of stars.
  if (!record.EnableRewards || record.LevelRewards.empty() || total == 0) return SaveData::kMaxStars;
  const int percent = static_cast<int>(static_cast<float>(LevelTime) * 100.0f / static_cast<float>(total));
  int stars = 0;
  for (const auto& tier : record.LevelRewards.front().RewardConditions) {
    // The upper bound is not looked at, so added time that lifts the share above 100 percent still
    // counts for each tier.
    if (tier.MinMaxTime.x <= static_cast<float>(percent)) ++stars;
  }
  // A win earns at least one star, even when no tier was reached, and more tiers than kMaxStars
  // add nothing.
  return std::clamp(stars, 1, static_cast<int>(SaveData::kMaxStars));
}

void TMK_GameController::UpdateLevel() {
  if (!SaveData::Instance) return;
  if (!IsSurvivalMode()) SaveData::Instance->KeepStars(currentLevel, wonStars_);
  // Level moves on only when the level just won is the furthest one reached: with Level at 4,
  // winning 4 makes it 5, while replaying 2 leaves it at 4.
  if (currentLevel == SaveData::Instance->Level) ++SaveData::Instance->Level;
  // Comes last, so that the coins, stars and level go to disk together.
  TMK_SaveLoad::SaveProgress();
}

// ---------------------------------------------------------------- scene changes

bool TMK_GameController::BeginSceneChange() {
  // StartLoadNextScene doubles as the guard: a second press during the fade returns false and its
  // caller does nothing more.
  if (StartLoadNextScene) return false;
  // Stops the result routine, which could otherwise still show panels and freeze time during the
  // fade.
  StopAllCoroutines();
  Time::SetTimeScale(1);
  ButtonPressedSFX();
  // From now on LevelPace ignores this level's holds, so a later Follow does not slow the game
  // again on their account.
  StartLoadNextScene = true;
  return true;
}

// Plays the same level again. The session's CurrentLevel is left as it is, so set-up after the
// reload can pick it up.
void TMK_GameController::LoadCurrentLevel() {
  if (!BeginSceneChange()) return;
  if (EnableLoadingScreen) {
    KitFlow::LoadScene(CurrentScene, true, FadeDuration);
  } else {
    // Without the loading screen, the scene that is open now is reloaded by its own name.
    ScreenFader::FadeIn(FadeDuration).LoadScene(SceneManager::ActiveSceneName()).FadeOut(FadeDuration);
  }
}

void TMK_GameController::LoadNextLevel() {
  if (!BeginSceneChange()) return;
  GameManager& session = GameManager::Instance();
  // Any value but GamePlay makes InitializeLevel take the level from the session; otherwise the
  // next scene would go back to StartLevel.
  session.SessionStartScene = Scenes::LoadingScreen;
  if (session.CurrentGameMode == GameMode::LevelMode) {
    // No playable level follows the last one, so the player goes back to the previous scene and
    // CurrentLevel stays.
    if (currentLevel == PlayableLevels) {
      KitFlow::LoadScene(PreviousScene, EnableLoadingScreen, FadeDuration);
    } else {
      // InitializeLevel in the next scene reads this number, so it is raised before the load
      // starts.
      ++session.CurrentLevel;
      KitFlow::LoadScene(NextScene, EnableLoadingScreen, FadeDuration);
    }
  } else if (session.CurrentGameMode == GameMode::SurvivalMode) {
    KitFlow::LoadScene(PreviousScene, EnableLoadingScreen, FadeDuration);
  }
}

void TMK_GameController::LoadPreviousLevel() {
  if (!BeginSceneChange()) return;
  KitFlow::LoadScene(PreviousScene, EnableLoadingScreen, FadeDuration);
}

// ---------------------------------------------------------------- pause and settings

void TMK_GameController::PauseGame() { HoldBehind(Interface.PauseScreen, Holder::Pause); }
void TMK_GameController::ResumeGame() { ReleaseFrom(Interface.PauseScreen, Holder::Pause); }
void TMK_GameController::OpenSettings() { HoldBehind(Interface.SettingsScreen, Holder::Settings); }
void TMK_GameController::CloseSettings() { ReleaseFrom(Interface.SettingsScreen, Holder::Settings); }

// Shared by the pause and settings screens. Each has its own bit in held_, so one can open over
// the other and the level keeps track of both.
void TMK_GameController::HoldBehind(Ref<GameObject>& panel, Holder holder) {
  ButtonPressedSFX();
  SetGameState(GameState::GamePaused);
  SetPanel(panel, true);
  // Paired with the release in ReleaseFrom, which happens only when no holder is left.
  TMK_SFXController::HoldMusic(true);
  held_.set(static_cast<std::size_t>(holder));
  LevelPace::Follow(this);
}

// Undoes HoldBehind for one holder. The bit is cleared before Follow and IsHeld, so both see only
// the holders that remain.
void TMK_GameController::ReleaseFrom(Ref<GameObject>& panel, Holder holder) {
  ButtonPressedSFX();
  SetPanel(panel, false);
  held_.reset(static_cast<std::size_t>(holder));
  LevelPace::Follow(this);
  // The settings closed over the pause screen leave the level paused behind it.
  if (IsHeld()) return;
  SetGameState(GameState::GameResumed);
  TMK_SFXController::HoldMusic(false);
}

void TMK_GameController::ButtonPressedSFX() { KitFlow::PlaySound(SoundType::ButtonPressed); }

// ---------------------------------------------------------------- helpers

void TMK_GameController::SetPanel(Ref<GameObject>& panel, bool shown) {
  // Panels are optional: a scene that leaves one unassigned simply does not show it.
  if (panel) panel->SetActive(shown);
}

void TMK_GameController::SetGameState(GameState state) { GameManager::Instance().CurrentGameState = state; }

void TMK_GameController::StopMusic() {
  // Without a sound controller there is no music to stop, so the instance is not touched.
  if (GameManager::Instance().IsSFXControllerAvailable()) TMK_SFXController::Instance()->StopMusicLoop();
}
