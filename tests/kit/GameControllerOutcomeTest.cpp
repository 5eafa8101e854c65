/*
 * Checks how a level is won, lost, paid for and left. A case builds a controller, adjusts its
 * fields, starts the level, then sends outcome signals through Session() or calls GameTimer
 * directly, so countdown seconds pass without running frames. Results are read from the interface,
 * from SaveData::Instance and, where saving matters, from the stored record. Delayed effects such
 * as the result screens need RunSeconds. Cases that loop over a table call TearDown and SetUp in
 * each round to begin with fresh save data and a fresh controller.
 */
#include "core/TMK_SaveLoad.h"
#include "kit/TMK_Demo.h"
#include "platform/engine/Log.h"
#include "tests/kit/GameControllerFixture.h"
#include "tests/support/StoredRecord.h"

namespace {

// Adds countdown helpers to the shared fixture. TickTo relies on GameTimer lowering LevelTime, so
// calling it while the timer is paused would loop without end.
class GameControllerOutcomeTest : public GameControllerTest {
 protected:
  // A level of `seconds` countdown, brief closed, running.
  TMK_GameController* Timed(int seconds, int objectives = 1) {
    TMK_GameController* c = Build(3, objectives);
    // The clock is written into each normal level and, below, into the survival level, so the
    // helper serves both modes. 60 seconds becomes 1 minute 0 seconds, 20 becomes 0 minutes 20.
    for (auto& level : c->Levels) {
      level.EnableTimer = true;
      level.Minutes = seconds / 60;
      level.Seconds = seconds % 60;
    }
    c->SurvivalLevel.EnableTimer = true;
    c->SurvivalLevel.Minutes = seconds / 60;
    c->SurvivalLevel.Seconds = seconds % 60;
    c->EnableBriefing = false;
    c->EnableSurvivalBriefing = false;
    StartLevel();
    return c;
  }
  // Ticks until `left` seconds remain on the clock.
  void TickTo(TMK_GameController* c, int left) {
    while (c->LevelTime > left) c->GameTimer();
  }
};

TEST_F(GameControllerOutcomeTest, OneObjectiveWinsPaysAndShowsTheResultAfterTheDelay) {
  TMK_GameController* c = Build(3);
  c->EnableBriefing = false;
  int callbacks = 0;
  c->Levels[0].Objectives[0].OnObjectiveComplete.AddListener([&] { ++callbacks; });
  StartLevel();
  Session().ObjectiveComplete();
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(c->IsWon());
  EXPECT_EQ(SaveData::Instance->Coins, 20);  // no timer: 100 percent left
  EXPECT_EQ(c->Interface.RewardsText[0]->text, "20");
  EXPECT_EQ(SaveData::Instance->Level, 2);
  // The win is paid and written to the save within the call itself, before a frame runs, so
  // nothing depends on the delayed result screen.
  EXPECT_EQ(StoredRecord().Coins, 20);
  EXPECT_EQ(StoredRecord().Level, 2);
  // The result screen is bracketed: absent at 0.9 seconds, present at 1.1. Time still runs at full
  // speed then, and has dropped to kEndedTimeScale by 1.65 seconds.
  RunSeconds(0.9f);
  EXPECT_FALSE(Shown(c->Interface.LevelComplete));
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown(c->Interface.LevelComplete));
  EXPECT_FALSE(Shown(c->Interface.GameComplete));
  EXPECT_TRUE(Shown(c->Interface.RewardsPanel));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  RunSeconds(0.55f);
  EXPECT_FLOAT_EQ(Time::timeScale(), TMK_GameController::kEndedTimeScale);
}

TEST_F(GameControllerOutcomeTest, TheLastPlayableLevelShowsGameComplete) {
  // With LevelSelection as start scene the controller takes its level from the session; from
  // GamePlay it would use its own StartLevel field instead.
  Session().SessionStartScene = Scenes::LevelSelection;
  Session().CurrentLevel = 10;
  TMK_GameController* c = Build(10);
  c->EnableBriefing = false;
  StartLevel();
  ASSERT_EQ(c->PlayableLevels, 10);
  Session().ObjectiveComplete();
  RunSeconds(1.2f);
  EXPECT_TRUE(Shown(c->Interface.GameComplete));
  EXPECT_FALSE(Shown(c->Interface.LevelComplete));
}

TEST_F(GameControllerOutcomeTest, ADecidedLevelStaysDecided) {
  TMK_GameController* c = Build(1, 1);
  c->EnableBriefing = false;
  StartLevel();
  Session().ObjectiveComplete();
  Session().ObjectiveComplete();  // a late signal: no second payout or routine
  Session().GameLoose(1);         // a loss after the win changes nothing
  RunSeconds(2);
  EXPECT_EQ(SaveData::Instance->Coins, 20);
  EXPECT_EQ(SaveData::Instance->Level, 2);
  EXPECT_FALSE(Shown(c->Interface.LevelFailed));
  EXPECT_FALSE(Shown(c->Interface.ReasonPanel));

  // Starts over inside the same test. The first half left 20 coins and level 2, so the later
  // expectations of 0 coins and level 1 need SetUp to reset the save.
  TearDown();
  SetUp();
  TMK_GameController* lost = Build(1, 1);
  lost->EnableBriefing = false;
  StartLevel();
  Session().GameLoose(1);
  Session().ObjectiveComplete();  // a win after the loss pays nothing
  RunSeconds(2);
  EXPECT_EQ(SaveData::Instance->Coins, 0);
  EXPECT_EQ(SaveData::Instance->Level, 1);
  EXPECT_TRUE(Shown(lost->Interface.LevelFailed));
  EXPECT_FALSE(Shown(lost->Interface.LevelComplete));
  EXPECT_EQ(lost->Interface.ReasonText->text, "fell into a pocket");
}

TEST_F(GameControllerOutcomeTest, TimeRunningOutLosesWithReasonZeroAndSavesNothing) {
  // Two objectives matter here. Running out of time also completes the current objective, firing
  // its callback, and with a second one still open that does not win the level.
  TMK_GameController* c = Timed(20, 2);
  int callbacks = 0;
  c->Levels[0].Objectives[0].OnObjectiveComplete.AddListener([&] { ++callbacks; });
  // Raw save file as it stands after the start, so a change written by the loss would show up at
  // the end.
  const std::string before = *TextFile::Read(TMK_SaveLoad::GetSavePath());
  TickTo(c, 0);
  EXPECT_EQ(Session().CurrentGameState, GameState::GameLoose);
  EXPECT_EQ(c->Interface.ReasonText->text, "time is up");
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(c->CompletedObjectives, 1);
  RunSeconds(1.2f);
  EXPECT_TRUE(Shown(c->Interface.LevelFailed));
  EXPECT_FALSE(Shown(c->Interface.RewardsPanel));
  EXPECT_EQ(SaveData::Instance->Coins, 0);
  EXPECT_EQ(*TextFile::Read(TMK_SaveLoad::GetSavePath()), before);
}

TEST_F(GameControllerOutcomeTest, TheLastFifteenSecondsShowInRedAndBonusTimeKeepsTheColour) {
  TMK_GameController* c = Timed(30);
  TickTo(c, 16);
  EXPECT_EQ(c->Interface.TimerText->text, "00:16");
  EXPECT_NE(c->Interface.TimerText->color, (Color{1, 0, 0, 1}));
  c->GameTimer();
  EXPECT_EQ(c->Interface.TimerText->text, "00:15");
  EXPECT_EQ(c->Interface.TimerText->color, (Color{1, 0, 0, 1}));
  TickTo(c, 10);
  // The bonus is 30 seconds: 10 + 30 = 40, and the next tick shows 39. The text stays red although
  // 39 is above the limit of 15.
  c->IncreaseTime();
  c->GameTimer();
  EXPECT_EQ(c->Interface.TimerText->text, "00:39");
  EXPECT_EQ(c->Interface.TimerText->color, (Color{1, 0, 0, 1}));
}

TEST_F(GameControllerOutcomeTest, APausedTimerStandsStill) {
  TMK_GameController* c = Timed(30);
  c->GameTimer();
  Session().PauseTimer();
  const int left = c->LevelTime;
  const std::string shown = c->Interface.TimerText->text;
  // Two ways to tick are tried while paused: three seconds of frames for the controller's own
  // repeating call, then a direct call. Both must leave the clock at 29.
  RunSeconds(3);
  c->GameTimer();
  EXPECT_EQ(c->LevelTime, left);
  EXPECT_EQ(c->Interface.TimerText->text, shown);
  Session().ResumeTimer();
  c->GameTimer();
  EXPECT_EQ(c->LevelTime, left - 1);
}

TEST_F(GameControllerOutcomeTest, SurvivalTimeOutCompletesOneObjectiveAndTheClockStopsAtZero) {
  Session().CurrentGameMode = GameMode::SurvivalMode;
  TMK_GameController* c = Timed(5, 3);
  TickTo(c, 0);
  // Session().Objectives counts what is still open: 3 at the start, 2 after the time-out. In
  // survival, running out of time is progress and not a loss.
  EXPECT_EQ(Session().Objectives, 2);
  for (int i = 0; i < 5; ++i) c->GameTimer();
  EXPECT_EQ(Session().Objectives, 2);  // the time-out fires once
  EXPECT_EQ(c->LevelTime, 0);
  EXPECT_EQ(c->Interface.TimerText->text, "00:00");
  // Extra time arms the time-out again, so the second run down to zero completes another
  // objective.
  c->IncreaseTime();
  TickTo(c, 0);
  EXPECT_EQ(Session().Objectives, 1);
}

TEST_F(GameControllerOutcomeTest, RewardTiersFollowTheShareOfTimeLeft) {
  // (seconds left of 60, percent, coins)
  const int cases[][3] = {{45, 75, 20}, {30, 50, 20}, {29, 48, 10}};
  // The shares are 45/60 = 75, 30/60 = 50 and 29/60 = 48.3 percent. The cast cuts the last to 48,
  // and it falls into the lower tier.
  for (auto [left, percent, coins] : cases) {
    SCOPED_TRACE(left);
    TearDown();
    SetUp();
    TMK_GameController* c = Timed(60);
    TickTo(c, left);
    Session().ObjectiveComplete();
    EXPECT_EQ(static_cast<int>(c->TimePerct), percent);
    EXPECT_EQ(SaveData::Instance->Coins, coins);
    EXPECT_EQ(c->Interface.RewardsText[0]->text, std::to_string(coins));
  }
}

// A win's stars count the tiers, from the lowest, that the time left reached; the save keeps
// each level's best, and a poorer win later does not lower it.
TEST_F(GameControllerOutcomeTest, AWinsStarsFollowItsTierAndTheSaveKeepsTheBest) {
  struct Case {
    int left;  // seconds of 60
    int stars;
    int kept;
  };
  // 75, 50 and 48 percent left: the tiers start at 0, 50 and 75.
  const Case cases[] = {{45, 3, 3}, {30, 2, 3}, {29, 1, 3}};
  // Stars by level, starting with level 1, so level 2 begins with one star. Each round hands its
  // stored list to the next, which carries the best result across SetUp.
  std::vector<std::int32_t> stored = {0, 1};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.left);
    TearDown();
    SetUp();
    Session().SessionStartScene = Scenes::LevelSelection;
    Session().CurrentLevel = 2;
    TMK_GameController* c = Timed(60);
    for (auto& level : c->Levels) {
      level.LevelRewards = {{CurrencyTypes::Coins, {{{0, 49}, 10}, {{50, 74}, 20}, {{75, 100}, 30}}}};
    }
    StartLevel();
    SaveData::Instance->LevelStars = stored;
    // Before the win the count is 0, even though the save already holds stars for this level.
    EXPECT_EQ(c->WonStars(), 0);
    TickTo(c, k.left);
    Session().ObjectiveComplete();
    EXPECT_EQ(c->WonStars(), k.stars);
    EXPECT_EQ(StoredRecord().StarsOf(2), k.kept);
    EXPECT_EQ(StoredRecord().StarsOf(1), 0);
    stored = StoredRecord().LevelStars;
  }
}

// Survival keeps no stars, and a loss keeps none.
TEST_F(GameControllerOutcomeTest, SurvivalAndLossesKeepNoStars) {
  Session().CurrentGameMode = GameMode::SurvivalMode;
  Build(3);
  controller->EnableBriefing = false;
  StartLevel();
  Session().ObjectiveComplete();
  EXPECT_TRUE(controller->IsWon());
  EXPECT_TRUE(StoredRecord().LevelStars.empty());
  TearDown();
  SetUp();
  Build(3);
  StartLevel();
  Session().GameLoose(1);
  EXPECT_EQ(controller->WonStars(), 0);
  EXPECT_TRUE(SaveData::Instance->LevelStars.empty());
}

TEST_F(GameControllerOutcomeTest, AnEntryWithoutAMatchingConditionPaysNothing) {
  TMK_GameController* c = Build(1);
  c->EnableBriefing = false;
  // The range 0 to 10 cannot match an untimed level's 100 percent, so the 99 coins are not paid.
  // The entry still fills its own text and leaves the first entry's 20 alone.
  c->Levels[0].LevelRewards.push_back({CurrencyTypes::Coins, {{{0, 10}, 99}}});
  StartLevel();
  Log::Capture log;
  Session().ObjectiveComplete();
  EXPECT_EQ(c->Interface.RewardsText[1]->text, "0");
  EXPECT_EQ(SaveData::Instance->Coins, 20);
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Reward # 0-> 20 Coins"));
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Reward # 1-> 0 Coins"));
}

TEST_F(GameControllerOutcomeTest, OnlyTheHighestLevelUnlocksTheNext) {
  Session().SessionStartScene = Scenes::LevelSelection;
  Session().CurrentLevel = 1;
  TMK_GameController* c = Build(3);
  c->EnableBriefing = false;
  StartLevel();
  // Stands for a player who has unlocked level 3 and replays level 1. Winning must not set the
  // progress back to 2.
  SaveData::Instance->Level = 3;
  Session().ObjectiveComplete();
  EXPECT_EQ(SaveData::Instance->Level, 3);
  EXPECT_EQ(StoredRecord().Coins, 20);  // saved all the same
  EXPECT_EQ(StoredRecord().Level, 3);
}

TEST_F(GameControllerOutcomeTest, AnUnknownReasonIsReportedAndItsPanelStaysHidden) {
  TMK_GameController* c = Build(1);
  StartLevel();
  Log::Capture log;
  c->SetGameOverReason(3);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Game over reason for index 3 does not exist !"));
  EXPECT_FALSE(Shown(c->Interface.ReasonPanel));
}

TEST_F(GameControllerOutcomeTest, OnlyTheFirstSceneChangeOfAFrameStarts) {
  SceneManager::LoadSceneNow("GamePlay");
  TMK_GameController* c = Build(3);
  c->EnableLoadingScreen = false;
  StartLevel();
  c->LoadCurrentLevel();
  c->LoadNextLevel();
  // LoadNextLevel would have raised the level to 2; still 1 means the second request was dropped
  // before it touched the session.
  EXPECT_EQ(Session().CurrentLevel, 1);
  RunSeconds(1.5f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
  EXPECT_EQ(Session().SessionStartScene, Scenes::GamePlay);
}

TEST_F(GameControllerOutcomeTest, NextLevelGoesOnOrBackToThePreviousScreen) {
  struct Case {
    GameMode mode;
    int level;
    int expectedLevel;
    const char* target;
  };
  // With ten levels built, level 3 advances to 4, while level 10 has no next one and goes back.
  // Survival goes back with its level number unchanged.
  const Case cases[] = {{GameMode::LevelMode, 3, 4, "GamePlay"},
                        {GameMode::LevelMode, 10, 10, "LevelSelection"},
                        {GameMode::SurvivalMode, 3, 3, "LevelSelection"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    TearDown();
    SetUp();
    Session().SessionStartScene = Scenes::LevelSelection;
    Session().CurrentLevel = k.level;
    Session().CurrentGameMode = k.mode;
    TMK_GameController* c = Build(10);
    c->PreviousScene = Scenes::LevelSelection;
    StartLevel();
    c->LoadNextLevel();
    EXPECT_EQ(Session().CurrentLevel, k.expectedLevel);
    // The change passes through the loading screen: the real destination waits in NextSceneToLoad
    // while the loading scene becomes active.
    EXPECT_EQ(Session().SessionStartScene, Scenes::LoadingScreen);
    EXPECT_EQ(ToString(Session().NextSceneToLoad), k.target);
    RunSeconds(1.5f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LoadingScreen");
  }
}

TEST_F(GameControllerOutcomeTest, PauseAndSettingsHoldTheLevelNearlyFrozen) {
  TMK_GameController* c = Build(1);
  c->EnableBriefing = false;
  StartLevel();
  c->PauseGame();
  EXPECT_TRUE(Shown(c->Interface.PauseScreen));
  EXPECT_EQ(Session().CurrentGameState, GameState::GamePaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), TMK_GameController::kBriefTimeScale);
  c->ResumeGame();
  EXPECT_FALSE(Shown(c->Interface.PauseScreen));
  EXPECT_EQ(Session().CurrentGameState, GameState::GameResumed);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  // Settings opened from a running level pause it on their own, so closing them restores full
  // speed without ResumeGame.
  c->OpenSettings();
  EXPECT_TRUE(Shown(c->Interface.SettingsScreen));
  EXPECT_EQ(Session().CurrentGameState, GameState::GamePaused);
  c->CloseSettings();
  EXPECT_FALSE(Shown(c->Interface.SettingsScreen));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

}  // namespace

namespace {

TEST_F(GameControllerOutcomeTest, TheDemoPanelDrivesTheLevelThroughTheSession) {
  // Two objectives keep the level undecided after TaskComplete, so the later GameLoose can still
  // take effect.
  TMK_GameController* c = Timed(60, 2);
  TMK_Demo* demo = GameObject::Create("Demo")->AddComponent<TMK_Demo>();
  demo->PauseTimer();
  c->GameTimer();
  EXPECT_EQ(c->LevelTime, 60);
  demo->ResumeTimer();
  c->GameTimer();
  EXPECT_EQ(c->LevelTime, 59);
  demo->SwitchPlayer(3);
  EXPECT_EQ(c->MainPlayer.get(), c->Players[2].PlayerObject.get());
  Log::Capture log;
  demo->OpenStore();
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "StoreManager Instace not found !"));
  demo->TaskComplete();
  EXPECT_EQ(c->CompletedObjectives, 1);
  demo->GameLoose(2);
  EXPECT_EQ(c->Interface.ReasonText->text, "knocked out");
  EXPECT_FALSE(c->IsWon());
}

}  // namespace
