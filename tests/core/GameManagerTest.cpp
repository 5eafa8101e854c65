/*
 * Drives the session singleton through its public calls and checks its state and what reaches the
 * level controller. InitializeGC looks the controller up by tag, so tests that expect calls to
 * arrive add a RecordingController first, then call InitializeGC, and only then act. Entry screens
 * built by registered scenes show that the save is loaded once, whichever scene starts first.
 * Destruction is deferred, so tests run a frame before they expect an object to be gone.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SoundControllerLink.h"
#include "core/TMK_SaveLoad.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

// The smallest level controller: it only remembers what the session asked of it.
class RecordingController : public TMK_GameControllerBase {
 public:
  // Holds the reasons in call order, so comparing the whole vector checks the number of calls as
  // well as their values.
  std::vector<int> statusChecks;
  std::vector<std::pair<int, bool>> switches;
  void CheckLevelStatus(int ReasonIndex) override { statusChecks.push_back(ReasonIndex); }
  void SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer) override {
    switches.emplace_back(PlayerIndex, DisableCurrentPlayer);
  }
};

// Registers itself as the sound controller, as the kit's one does.
class SoundController : public TMK_SFXControllerBase {
 public:
  // The availability test asks for the controller right after AddComponent, so registration has to
  // happen here in Awake and not in a later Start.
  void Awake() override { instance_ = this; }
  void PlaySingleSFX(SoundType) override {}
  void PauseMusicLoop() override {}
  void ResumMusicLoop() override {}
};

// Starts the session when its scene starts, like every entry screen of the game.
class EntryScreen : public Behaviour {
 public:
  void Start() override { GameManager::Instance().InitializeGame(); }
};

class GameManagerTest : public TestWorld {
 protected:
  // The object's name stays "GameController" whatever the tag, so a lookup by name instead of by
  // tag would wrongly find the untagged one.
  RecordingController* AddController(const std::string& tag = "GameController") {
    GameObject* go = GameObject::Create("GameController");
    go->SetTag(tag);
    return go->AddComponent<RecordingController>();
  }
};

TEST_F(GameManagerTest, TheFirstInstanceHoldsTheInitialSession) {
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(&gm, &GameManager::Instance());
  EXPECT_FALSE(gm.GameInitialized);
  EXPECT_EQ(gm.CurrentLevel, 1);
  EXPECT_EQ(gm.CurrentPlayer, 1);
  EXPECT_EQ(gm.Objectives, 0);
  EXPECT_EQ(gm.NextSceneToLoad, Scenes::SplashScreen);
  EXPECT_EQ(gm.CurrentGameState, GameState::None);
  EXPECT_FALSE(gm.GC);
  EXPECT_EQ(gm.SessionStartScene, Scenes::GamePlay);
  EXPECT_EQ(gm.CurrentGameMode, GameMode::LevelMode);
}

// The numbers are pinned because inserting or reordering an enumerator would shift the later ones
// and change the meaning of values already stored.
TEST_F(GameManagerTest, EnumerationsKeepTheirStoredValues) {
  EXPECT_EQ(static_cast<int>(Scenes::GamePlay), 5);
  EXPECT_EQ(static_cast<int>(Scenes::PlayerSelection), 4);
  EXPECT_EQ(static_cast<int>(GameState::GameLoose), 4);
  EXPECT_EQ(static_cast<int>(GameMode::SurvivalMode), 1);
  EXPECT_EQ(static_cast<int>(SoundType::VirtualItemPurchased), 7);
  EXPECT_EQ(static_cast<int>(GamePlatform::iOS), 1);
  EXPECT_EQ(static_cast<int>(ItemPurchaseTypes::VirtualItem), 2);
  EXPECT_EQ(static_cast<int>(CurrencyTypes::Other), 1);
  EXPECT_EQ(static_cast<int>(AdTypes::Both), 2);
  const char* names[] = {"SplashScreen", "LoadingScreen", "MainMenu", "LevelSelection", "PlayerSelection", "GamePlay"};
  // Goes both ways for 0 to 5, so the name table and the parser cannot drift apart.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ToString(static_cast<Scenes>(i)), names[i]);
    EXPECT_EQ(ScenesFromName(names[i]), static_cast<Scenes>(i));
  }
  // Names are matched with their case, and an unknown one gives an empty optional instead of a
  // default scene.
  EXPECT_FALSE(ScenesFromName("gameplay").has_value());
  EXPECT_EQ(AdTypesFromName("CrossPromo"), AdTypes::CrossPromo);
}

TEST_F(GameManagerTest, InitializeGameLoadsTheSaveOnceWhicheverSceneComesFirst) {
  SceneManager::Register("MainMenu", [] { GameObject::Create("Menu")->AddComponent<EntryScreen>(); });
  SceneManager::Register("LevelSelection", [] { GameObject::Create("Levels")->AddComponent<EntryScreen>(); });
  Log::Capture log;
  SceneManager::LoadSceneNow("MainMenu");
  // The entry screen calls InitializeGame from Start, which needs a frame after the scene is
  // loaded.
  RunFrames(1);
  ASSERT_TRUE(GameManager::Instance().GameInitialized);
  ASSERT_TRUE(SaveData::Instance);
  SaveData* record = SaveData::Instance.get();
  // The 250 coins exist only in memory, so a second load of the save would lose them and show up
  // below.
  record->Coins = 250;  // earned in play, not saved yet

  SceneManager::LoadScene("LevelSelection");
  // Lets the requested scene load and its own entry screen start, which makes the second
  // InitializeGame call. The direct call that follows is the third.
  RunFrames(2);
  GameManager::Instance().InitializeGame();
  EXPECT_EQ(SaveData::Instance.get(), record) << "the record was not replaced";
  EXPECT_EQ(SaveData::Instance->Coins, 250) << "the file was not read again";
  const std::string path = TMK_SaveLoad::GetSavePath();
  // The test begins without a save, so the first call creates one and logs it. One matching line
  // and one entry in total show that the later calls neither created nor reported anything.
  EXPECT_EQ(log.Count(Log::Level::Info, "New Game Creation Successful --> " + path), 1);
  EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(GameManagerTest, InitializeGCTakesTheControllerOfTheTaggedObject) {
  AddController("Untagged");
  GameManager::Instance().InitializeGC();
  // A controller exists in the world at this point, but its tag does not match, so GC stays empty.
  EXPECT_FALSE(GameManager::Instance().GC);
  RecordingController* gc = AddController();
  GameManager::Instance().InitializeGC();
  EXPECT_EQ(GameManager::Instance().GC.get(), gc);
  // GC is not cleared by hand here: it has to notice for itself that its target has gone once the
  // frame ends.
  Destroy(gc->gameObject());
  RunFrames(1);
  EXPECT_FALSE(GameManager::Instance().GC) << "a destroyed controller reads as none";
}

struct ObjectiveCase {
  const char* name;
  int openBefore;
  int openAfter;
  friend void PrintTo(const ObjectiveCase& c, std::ostream* os) { *os << c.name; }
};

class ObjectiveCompleteTest : public GameManagerTest, public ::testing::WithParamInterface<ObjectiveCase> {};

// The count stops at zero: 3 becomes 2, 1 becomes 0, and 0 stays 0 instead of going to -1. The
// controller is asked in all three cases, even while objectives remain open, so deciding whether
// the level is over is left to it.
TEST_P(ObjectiveCompleteTest, CountsDownAndAlwaysAsksTheControllerWithReasonZero) {
  RecordingController* gc = AddController();
  GameManager& gm = GameManager::Instance();
  gm.InitializeGC();
  gm.Objectives = GetParam().openBefore;
  gm.ObjectiveComplete();
  EXPECT_EQ(gm.Objectives, GetParam().openAfter);
  EXPECT_EQ(gc->statusChecks, (std::vector<int>{0}));
}

INSTANTIATE_TEST_SUITE_P(OpenObjectives, ObjectiveCompleteTest,
                         ::testing::Values(ObjectiveCase{"NoneOpen", 0, 0}, ObjectiveCase{"TheLastOne", 1, 0},
                                           ObjectiveCase{"OneOfThree", 3, 2}),
                         CaseName());

TEST_F(GameManagerTest, ALevelIsLostOnlyOnce) {
  RecordingController* gc = AddController();
  GameManager& gm = GameManager::Instance();
  gm.InitializeGC();
  Log::Capture log;
  gm.GameLoose(2);
  // The second loss only logs a warning. The first reason stands, so the controller sees {2} and
  // not {2, 1}.
  gm.GameLoose(1);
  EXPECT_EQ(gm.CurrentGameState, GameState::GameLoose);
  EXPECT_EQ(gc->statusChecks, (std::vector<int>{2}));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Count(Log::Level::Warning, "Game loose is being called multiple times !"), 1);
}

TEST_F(GameManagerTest, SwitchPlayerAndTimerCallsReachTheController) {
  RecordingController* gc = AddController();
  GameManager& gm = GameManager::Instance();
  gm.InitializeGC();
  gm.SwitchPlayer(2, true);
  gm.SwitchPlayer(0, false);
  EXPECT_EQ(gc->switches, (std::vector<std::pair<int, bool>>{{2, true}, {0, false}}));
  // RecordingController keeps no record of timer calls, so these two are checked through the
  // session state alone.
  gm.PauseTimer();
  EXPECT_EQ(gm.CurrentGameState, GameState::GamePaused);
  gm.ResumeTimer();
  EXPECT_EQ(gm.CurrentGameState, GameState::GameResumed);
}

// InitializeGC is not called, so GC is empty. The session's own state must still move on, with
// objectives going from 1 to 0 and the loss recorded, although there is no controller to tell.
TEST_F(GameManagerTest, CallsWithoutAControllerDoNothing) {
  GameManager& gm = GameManager::Instance();
  gm.Objectives = 1;
  gm.ObjectiveComplete();
  gm.SwitchPlayer(1, true);
  gm.GameLoose(0);
  EXPECT_EQ(gm.Objectives, 0);
  EXPECT_EQ(gm.CurrentGameState, GameState::GameLoose);
}

TEST_F(GameManagerTest, TheSoundControllerIsAvailableOnlyWhileItExists) {
  GameManager& gm = GameManager::Instance();
  EXPECT_FALSE(gm.IsSFXControllerAvailable());
  GameObject* go = GameObject::Create("SFXController");
  go->AddComponent<SoundController>();
  EXPECT_TRUE(gm.IsSFXControllerAvailable());
  Destroy(go);
  EXPECT_TRUE(gm.IsSFXControllerAvailable()) << "until the end of the frame";
  RunFrames(1);
  EXPECT_FALSE(gm.IsSFXControllerAvailable());
}

}  // namespace
