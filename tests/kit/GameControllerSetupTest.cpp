/*
 * Checks what the game controller does while a level starts: which level and player it picks, how
 * it places and switches players, what it removes or shows, and which setup faults it logs. Cases
 * build a controller, alter its fields or the session, call StartLevel and read back the objects,
 * the interface and the log. A Log::Capture has to exist before the call whose messages it checks.
 * Level and player numbers in the session count from 1, while Levels, Players and PlayerIndex
 * count from 0.
 */
#include <tuple>

#include "platform/engine/Log.h"
#include "tests/kit/GameControllerFixture.h"

namespace {

TEST_F(GameControllerTest, TheSessionStartSceneChoosesLevelAndPlayer) {
  // (start scene, chosen player, expected level, expected player); level 2's primary is index 2.
  const std::tuple<Scenes, int, int, int> cases[] = {
      {Scenes::GamePlay, 1, 3, 3},      {Scenes::MainMenu, 2, 2, 3},        {Scenes::LevelSelection, 2, 2, 3},
      {Scenes::LoadingScreen, 2, 2, 3}, {Scenes::PlayerSelection, 2, 2, 2},
  };
  // From GamePlay the level comes from the controller's own StartLevel, 3; from the other scenes
  // it is the session's 2. The player is the level's primary, index 2 and so number 3, except from
  // PlayerSelection, where the chosen player 2 is used.
  for (auto [start, chosen, level, player] : cases) {
    SCOPED_TRACE(ToString(start));
    TearDown();
    SetUp();
    Session().SessionStartScene = start;
    Session().CurrentLevel = 2;
    Session().CurrentPlayer = chosen;
    TMK_GameController* c = Build(3);
    // Differs from the session's level 2, so the result shows which source was used. This is a
    // field; the call below is the fixture's.
    c->StartLevel = 3;
    for (auto& l : c->Levels) l.PrimaryPlayer.PlayerIndex = 2;
    StartLevel();
    EXPECT_EQ(c->currentLevel, level);
    EXPECT_EQ(c->currentPlayer, player);
    EXPECT_EQ(Session().CurrentLevel, level);
    EXPECT_EQ(c->MainPlayer.get(), c->Players[static_cast<std::size_t>(player - 1)].PlayerObject.get());
  }
}

TEST_F(GameControllerTest, OnlyTheCurrentPlayerIsActiveAndSecondaryPlayersStandAtTheirSpawns) {
  TMK_GameController* c = Build(1);
  auto& level = c->Levels[0];
  level.EnableSecondaryPlayers = true;
  GameObject* spot = GameObject::Create("SecondSpot");
  spot->transform()->SetPosition({7, 0, -4});
  // Entry 0 repeats the primary and 5 is past the end, with the valid entry 2 between them, so
  // stopping at the first fault would leave player 3 unplaced.
  level.SecondaryPlayers = {{0, spot->transform()}, {2, spot->transform()}, {5, spot->transform()}};
  Log::Capture log;
  StartLevel();
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Secondary player at Index->0 already specified as primary !"));
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Player at Index->5 has not been assigned in the inspector !"));
  // The repeated primary and the missing player are skipped, player 3 is still placed.
  EXPECT_EQ(c->Players[2].PlayerObject->transform()->position(), Vector3(7, 0, -4));
  EXPECT_FALSE(c->Players[2].PlayerObject->activeSelf());
  EXPECT_TRUE(c->Players[0].PlayerObject->activeSelf());
  // Player 1 keeps the primary spawn; had the repeated entry been applied, it would stand at the
  // shared spot (7, 0, -4).
  EXPECT_EQ(c->Players[0].PlayerObject->transform()->position(), Vector3(1, 2, 3));
  EXPECT_FALSE(c->Players[1].PlayerObject->activeSelf());
  EXPECT_FLOAT_EQ(c->Players[0].PlayerControls->alpha, 1);
  // Hiding the controls takes three settings together: a transparent panel that still blocked
  // raycasts would swallow touches meant for the active player's controls.
  for (std::size_t i : {1u, 2u}) {
    EXPECT_FLOAT_EQ(c->Players[i].PlayerControls->alpha, 0);
    EXPECT_FALSE(c->Players[i].PlayerControls->interactable);
    EXPECT_FALSE(c->Players[i].PlayerControls->blocksRaycasts);
  }
}

TEST_F(GameControllerTest, SecondaryPlayersEnabledButNoneListedIsReported) {
  TMK_GameController* c = Build(2);
  Session().SessionStartScene = Scenes::LevelSelection;
  Session().CurrentLevel = 2;
  c->Levels[1].EnableSecondaryPlayers = true;
  Log::Capture log;
  StartLevel();
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "You have not specified any secondary players for Level->2"));
}

TEST_F(GameControllerTest, ConfigurationFaultsAreReportedWithTheirMessages) {
  TMK_GameController* c = Build(1, 2);
  c->Levels[0].Objectives[1].Instruction.clear();
  c->Levels[0].LevelRewards.clear();
  // From the other start scenes the level's primary would be used, and the missing player 4 would
  // go unnoticed. One start then reports three separate faults, so none of them cuts the later
  // checks short.
  Session().SessionStartScene = Scenes::PlayerSelection;
  Session().CurrentPlayer = 4;
  Log::Capture log;
  StartLevel();
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Player->4 has not been assigned in the inspector !"));
  EXPECT_TRUE(
      log.Contains(Log::Level::Warning, "Please write insctruction for Level->1 Objective->2 in the inspector !"));
  EXPECT_TRUE(log.Contains(Log::Level::Error, "No Rewards have been defined in the inspector !"));

  TearDown();
  SetUp();
  Build(0);
  Log::Capture none;
  StartLevel();
  EXPECT_TRUE(none.Contains(Log::Level::Error, "You have not defined any levels in the editor!"));
}

TEST_F(GameControllerTest, SwitchingToAMissingPlayerChangesNothing) {
  TMK_GameController* c = Build(1);
  StartLevel();
  Log::Capture log;
  // The fixture has three players, so 4 is one past the last. The old player must stay active with
  // its controls, or nobody could be steered.
  c->SwitchPlayer(4, true);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Player at index-> 4 does not exist !"));
  EXPECT_EQ(c->MainPlayer.get(), c->Players[0].PlayerObject.get());
  EXPECT_TRUE(c->Players[0].PlayerObject->activeSelf());
  EXPECT_FLOAT_EQ(c->Players[0].PlayerControls->alpha, 1);

  // A real switch hands the controls over with the player.
  Session().SwitchPlayer(3, true);
  EXPECT_EQ(c->MainPlayer.get(), c->Players[2].PlayerObject.get());
  EXPECT_FALSE(c->Players[0].PlayerObject->activeSelf());
  EXPECT_FLOAT_EQ(c->Players[0].PlayerControls->alpha, 0);
  EXPECT_FLOAT_EQ(c->Players[2].PlayerControls->alpha, 1);
}

TEST_F(GameControllerTest, ActivationKeepsOnlyTheCurrentLevelAndRemovesEverySpawnHolder) {
  Session().SessionStartScene = Scenes::LevelSelection;
  Session().CurrentLevel = 2;
  TMK_GameController* c = Build(3);
  // Refs and not raw pointers, because the objects are destroyed during the test and a Ref then
  // tests false. They are gathered while the spawn points can still be reached through the levels.
  Ref<GameObject> holders[3];
  for (int i = 0; i < 3; ++i)
    holders[i] = c->Levels[static_cast<std::size_t>(i)].PrimaryPlayer.SpawnPoint->parent()->gameObject();
  StartLevel();
  RunFrames(1);
  EXPECT_FALSE(c->Levels[0].LevelObject);
  EXPECT_TRUE(c->Levels[1].LevelObject && c->Levels[1].LevelObject->activeSelf());
  EXPECT_FALSE(c->Levels[2].LevelObject);
  for (auto& holder : holders) EXPECT_FALSE(holder);
  EXPECT_EQ(c->TotalObjectives, 1);
  EXPECT_EQ(Session().Objectives, 1);
  EXPECT_TRUE(c->Levels[1].Objectives[0].ObjectiveMarker->activeSelf());
  EXPECT_EQ(c->Interface.ObjectiveText->text, "Level2 objective 1");
}

TEST_F(GameControllerTest, TheTimerShowsMinutesAndSecondsOrStaysHidden) {
  TMK_GameController* c = Build(2);
  c->Levels[0].EnableTimer = true;
  c->Levels[0].Minutes = 1;
  c->Levels[0].Seconds = 5;
  c->EnableBriefing = false;
  StartLevel();
  EXPECT_EQ(c->LevelTime, 65);
  EXPECT_EQ(c->Interface.TimerText->text, "01:05");
  EXPECT_TRUE(Shown(c->Interface.GameTimer));
  // The clock advances by a repeating call named GameTimer; an untimed level must not schedule it
  // at all, as the second half checks.
  EXPECT_TRUE(c->IsInvoking("GameTimer"));

  TearDown();
  SetUp();
  TMK_GameController* untimed = Build(1);
  StartLevel();
  EXPECT_FALSE(Shown(untimed->Interface.GameTimer));
  EXPECT_FALSE(untimed->IsInvoking("GameTimer"));
}

TEST_F(GameControllerTest, TheBriefFreezesTheLevelUntilClosedAndIsShownOnlyOnce) {
  TMK_GameController* c = Build(1, 2);
  StartLevel();
  EXPECT_TRUE(Shown(c->Interface.LevelBrief));
  EXPECT_EQ(c->Interface.BriefingText->text, "Level1 brief");
  EXPECT_EQ(Session().CurrentGameState, GameState::GamePaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), TMK_GameController::kBriefTimeScale);
  c->HideLevelBrief();
  EXPECT_EQ(Session().CurrentGameState, GameState::GameResumed);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(Shown(c->Interface.LevelBrief));

  // Completing the first of two objectives moves the text and the marker on to the second. The
  // brief stays closed: it belongs to the start of the level, not to an objective.
  Session().ObjectiveComplete();
  EXPECT_FALSE(Shown(c->Interface.LevelBrief));
  EXPECT_EQ(c->Interface.ObjectiveText->text, "Level1 objective 2");
  EXPECT_FALSE(c->Levels[0].Objectives[0].ObjectiveMarker->activeSelf());
  EXPECT_TRUE(c->Levels[0].Objectives[1].ObjectiveMarker->activeSelf());
}

TEST_F(GameControllerTest, SurvivalHidesTheObjectivePanelAndNeverShowsAReason) {
  Session().CurrentGameMode = GameMode::SurvivalMode;
  TMK_GameController* c = Build(2);
  StartLevel();
  RunFrames(1);
  EXPECT_FALSE(c->Interface.ObjectiveText->transform()->parent()->gameObject()->activeSelf());
  EXPECT_FALSE(c->SurvivalLevel.Objectives[0].ObjectiveMarker->activeSelf());
  EXPECT_TRUE(c->SurvivalLevel.LevelObject->activeSelf());
  EXPECT_FALSE(c->Levels[0].LevelObject);
  EXPECT_TRUE(Shown(c->Interface.LevelBrief));
  EXPECT_EQ(c->Interface.BriefingText->text, "Survival brief");
  c->HideLevelBrief();
  // Reason 1 has a text in level mode, so the hidden panel comes from the survival mode and not
  // from a missing reason.
  Session().GameLoose(1);
  RunSeconds(2);
  EXPECT_FALSE(Shown(c->Interface.ReasonPanel));
  EXPECT_TRUE(Shown(c->Interface.LevelFailed));
  EXPECT_TRUE(Shown(c->Interface.GameComplete));
}

}  // namespace
