// The back and pause keys in a kit level, state by state: what each key does to a running,
// paused, settings-covered, briefed, decided or departing level, over an open store, and
// while a tutorial step shows.
#include "kit/LevelBackKey.h"

#include "kit/GameTutorial.h"
#include "kit/TMK_StoreManager.h"
#include "platform/device/Input.h"
#include "tests/kit/GameControllerFixture.h"

namespace {

enum class Key { Back, Pause };

// Puts a LevelBackKey beside the controller and reads the outcome from the panels as well as the
// session, since the state GamePaused alone does not tell the pause screen from the settings.
class LevelBackKeyTest : public GameControllerTest {
 protected:
  // A level that answers the keys, running or (with `brief`) showing its brief.
  TMK_GameController* Running(bool brief = false) {
    TMK_GameController* c = Build(1);
    c->EnableBriefing = brief;
    // The scene builds the settings hidden; the controller leaves them as they are.
    c->Interface.SettingsScreen->SetActive(false);
    c->gameObject()->AddComponent<LevelBackKey>()->controller = c;
    StartLevel();
    return c;
  }
  // Injects one press and runs the frame in which it is read. Back has an injector of its own,
  // while pause goes in as a keyboard event.
  void Press(Key key) {
    if (key == Key::Back) {
      Input::InjectBack();
    } else {
      Input::Inject(KeyEvent{GameKey::Pause, true, InputDevice::Keyboard});
    }
    RunFrames(1);
  }
  // A store over the level, as every scene places one: its panel and its question.
  static TMK_StoreManager* PlaceStore() {
    // Both objects have to be assigned before the store wakes, so the batch delays waking to the
    // end of this function.
    World::AwakeBatch batch;
    TMK_StoreManager* store = GameObject::Create("Store")->AddComponent<TMK_StoreManager>();
    store->StorePanel = GameObject::Create("StorePanel");
    store->PurchasePrompt = GameObject::Create("PurchasePrompt");
    return store;
  }
  bool Paused() const { return Shown(controller->Interface.PauseScreen); }
  bool Settings() const { return Shown(controller->Interface.SettingsScreen); }
};

TEST_F(LevelBackKeyTest, BothKeysPauseARunningLevelAndResumeAPausedOne) {
  for (Key key : {Key::Back, Key::Pause}) {
    SCOPED_TRACE(key == Key::Back ? "back" : "pause");
    TearDown();
    SetUp();
    Running();
    Press(key);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Session().CurrentGameState, GameState::GamePaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), TMK_GameController::kBriefTimeScale);
    Press(key);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Session().CurrentGameState, GameState::GameResumed);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // Further frames without input would expose a key that is read again after its press.
    RunFrames(3);
    EXPECT_FALSE(Paused()) << "one press, one change";
  }
}

TEST_F(LevelBackKeyTest, BackClosesTheSettingsFirstAndLeavesAPausedLevelPaused) {
  TMK_GameController* c = Running();
  // Opened straight from the running level, so one press returns to play. The second half opens
  // the settings over a paused level, where the first press must uncover the pause screen and a
  // second one resumes.
  c->OpenSettings();
  Press(Key::Back);
  EXPECT_FALSE(Settings());
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Session().CurrentGameState, GameState::GameResumed);

  c->PauseGame();
  c->OpenSettings();
  Press(Key::Back);
  EXPECT_FALSE(Settings());
  EXPECT_TRUE(Paused());
  EXPECT_EQ(Session().CurrentGameState, GameState::GamePaused);
  Press(Key::Back);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Session().CurrentGameState, GameState::GameResumed);
}

TEST_F(LevelBackKeyTest, ThePauseKeyResumesFromUnderTheSettingsAndPausesUnderThem) {
  TMK_GameController* c = Running();
  c->OpenSettings();
  // Unlike back, the pause key passes over the settings and toggles the pause screen beneath them.
  // Either screen can hold the level, so lifting the pause leaves the state at GamePaused while
  // the settings are open.
  Press(Key::Pause);
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(Settings());
  Press(Key::Pause);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(Settings()) << "the settings hold the level still";
  EXPECT_EQ(Session().CurrentGameState, GameState::GamePaused);
}

TEST_F(LevelBackKeyTest, AnOpenStoreClosesFirstItsQuestionBeforeIt) {
  for (Key key : {Key::Back, Key::Pause}) {
    SCOPED_TRACE(key == Key::Back ? "back" : "pause");
    TearDown();
    SetUp();
    Running();
    TMK_StoreManager* store = PlaceStore();
    RunFrames(1);
    store->OpenStore(true);
    store->PurchasePrompt->SetActive(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // Three presses take off one layer each: the question, then the store, and the third reaches
    // the level. A press that did two of these would pause the level for a player who just wanted
    // to leave the store.
    Press(key);
    EXPECT_FALSE(store->PurchasePrompt->activeSelf());
    EXPECT_TRUE(store->IsOpen());
    Press(key);
    EXPECT_FALSE(store->IsOpen());
    EXPECT_FALSE(Paused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    Press(key);
    EXPECT_TRUE(Paused()) << "with the store closed, the key reaches the level";
  }
}

TEST_F(LevelBackKeyTest, TheKeysLeaveABriefedDecidedOrDepartingLevelAlone) {
  struct Case {
    const char* name;
    bool brief;
    // A plain function pointer, so the lambdas cannot capture; two of them reach the session
    // through GameManager::Instance().
    void (*make)(TMK_GameController&);
  };
  // The level has a single objective, so one completion wins it. Leaving is imitated by the
  // controller's flag alone, with no scene change under way.
  const Case cases[] = {
      {"the brief shows", true, [](TMK_GameController&) {}},
      {"the level is lost", false, [](TMK_GameController&) { GameManager::Instance().GameLoose(1); }},
      {"the level is won", false, [](TMK_GameController&) { GameManager::Instance().ObjectiveComplete(); }},
      {"the level is being left", false, [](TMK_GameController& c) { c.StartLoadNextScene = true; }},
  };
  for (const Case& k : cases) {
    for (Key key : {Key::Back, Key::Pause}) {
      SCOPED_TRACE(std::string(k.name) + (key == Key::Back ? ", back" : ", pause"));
      TearDown();
      SetUp();
      TMK_GameController* c = Running(k.brief);
      ASSERT_EQ(Shown(c->Interface.LevelBrief), k.brief);
      k.make(*c);
      // The state depends on the row, so it is recorded after the row's change and must be the
      // same after the press.
      const GameState state = Session().CurrentGameState;
      Press(key);
      EXPECT_FALSE(Paused());
      EXPECT_EQ(Session().CurrentGameState, state);
    }
  }
}

TEST_F(LevelBackKeyTest, BackDuringATutorialStepPausesAndResumesToTheTutorialsPace) {
  Running();
  GameTutorial* tutorial;
  {
    World::AwakeBatch batch;
    tutorial = GameObject::Create("Tutorial")->AddComponent<GameTutorial>();
    tutorial->TutorialPanel = GameObject::Create("TutorialPanel");
    tutorial->TimeScale = 0.25f;
    tutorial->InstructionDelay = 0.1f;
    GameObject* step = GameObject::Create("Step1");
    // A step with no target to lift, numbered 1 by hand because SpecifyIndex is not called here.
    tutorial->Instructions.push_back({1, step, nullptr, nullptr});
  }
  ASSERT_TRUE(RunFramesUntil([&] { return tutorial->IsShowingStep(); }));
  ASSERT_FLOAT_EQ(Time::timeScale(), 0.25f);
  Press(Key::Back);
  EXPECT_TRUE(Paused());
  EXPECT_FLOAT_EQ(Time::timeScale(), TMK_GameController::kBriefTimeScale);
  Press(Key::Back);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(tutorial->IsShowingStep());
  // Resuming must give back the tutorial's 0.25 and not 1: the step is still showing, and full
  // speed would let the level run on behind it.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
}

}  // namespace
