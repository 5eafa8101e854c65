// A match, a kit level and a survival round played start to end with the keyboard alone and
// with a gamepad alone: SDL key events and a virtual game controller through the window's
// real event pump, the buttons walked and pressed, the top steered by the keys or the stick.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>

#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "arena/PlayerEvent.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Player.h"
#include "kit/TMK_GameController.h"
#include "platform/device/DeviceEvents.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/ReplayFile.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Window.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/scenes/ScreensFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/VirtualPad.h"
#include "trials/KitAutoPlayer.h"

namespace {
struct Hands {
  const char* name;
  bool gamepad;
  friend void PrintTo(const Hands& h, std::ostream* os) { *os << h.name; }
};

class HandsPlayTest : public ScreensFixture, public ::testing::WithParamInterface<Hands> {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!(display && *display) && !(driver && *driver)) GTEST_SKIP() << "needs a display: run under xvfb-run";
    // SDL's offscreen window pumps the same events without an X window of its own, so these
    // tests never take the focus from other tests' windows (a match pauses when it loses it).
    const char* running = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetCurrentVideoDriver() : "offscreen";
    if (!(driver && *driver) && running && std::string(running) == "offscreen") {
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      setDriver_ = true;
    }
    std::string error;
    window_ = Window::Open({}, error);
    ASSERT_TRUE(window_) << error;
    // The window pumps the events; nothing is drawn, so the frames go quickly. Other tests'
    // windows on the same X server take the focus at any moment, which would pause a match:
    // their window events are kept from this one.
    SDL_SetEventFilter([](void*, SDL_Event* e) { return e->type == SDL_WINDOWEVENT ? 0 : 1; }, nullptr);
    SDL_FlushEvent(SDL_WINDOWEVENT);
    Engine::Get().AddSystem(window_.get());
    Random::SetFixedSeed(1u);
    if (GetParam().gamepad) {
      pad_ = std::make_unique<VirtualPad>();
      RunFrames(2);
      ASSERT_EQ(DeviceEvents::OpenControllers(), 1);
    }
  }
  void TearDown() override {
    Engine::Get().Reset();
    pad_.reset();
    if (window_) Engine::Get().RemoveSystem(window_.get());
    window_.reset();
    SDL_SetEventFilter(nullptr, nullptr);
    if (setDriver_) ::unsetenv("SDL_VIDEODRIVER");
    Random::SetFixedSeed(std::nullopt);
    ScreensFixture::TearDown();
  }

  static void Key(SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // Down for a frame, then up.
  void Tap(SDL_Keycode key, SDL_GameControllerButton button) {
    if (pad_) {
      pad_->Button(button, true);
      RunFrames(1);
      pad_->Button(button, false);
    } else {
      Key(key, true);
      RunFrames(1);
      Key(key, false);
    }
    RunFrames(1);
  }
  void PressMain() { Tap(SDLK_RETURN, SDL_CONTROLLER_BUTTON_A); }

  // Arrow (or pad) presses from the focused button towards the one at `path`.
  bool WalkTo(const std::string& path) {
    for (int i = 0; i < 12; ++i) {
      GameObject* target = GameObject::Find(path);
      if (!target) return false;
      const Button* focused = EventSystem::current()->Navigation().Focused();
      if (focused && focused->gameObject() == target) return true;
      if (!focused) {
        Tap(SDLK_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // the first one focuses the main button
        continue;
      }
      Vector2 d = RectTransform::ScreenRectOf(target->transform()).center() -
                  RectTransform::ScreenRectOf(focused->transform()).center();
      if (std::fabs(d.x) > std::fabs(d.y)) {
        d.x > 0 ? Tap(SDLK_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) : Tap(SDLK_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
      } else {
        d.y > 0 ? Tap(SDLK_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN) : Tap(SDLK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP);
      }
    }
    return false;
  }

  // Steers towards `ahead` on the table plane: the nearest of the eight ways the arrows
  // hold, or the stick pushed exactly that way. Zero lets go.
  void Steer(Vector3 ahead) {
    const bool go = ahead.x * ahead.x + ahead.z * ahead.z > 1e-6f;
    if (pad_) {
      Vector3 n = go ? ahead.Normalized() : Vector3::zero();
      pad_->Stick(n.x * 0.95f, -n.z * 0.95f);
      return;
    }
    bool want[4] = {false, false, false, false};  // up, down, left, right
    if (go) {
      const float angle = std::atan2(ahead.x, ahead.z);                            // 0 is screen up
      const int way = static_cast<int>(std::lround(angle / (Mathf::PI / 4))) & 7;  // 0 up, 2 right, 4 down, 6 left
      want[0] = way == 7 || way == 0 || way == 1;
      want[3] = way >= 1 && way <= 3;
      want[1] = way >= 3 && way <= 5;
      want[2] = way >= 5 && way <= 7;
    }
    const SDL_Keycode keys[4] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
    for (int i = 0; i < 4; ++i) {
      if (want[i] != held_[i]) Key(keys[i], want[i]);
      held_[i] = want[i];
    }
  }
  SteeringInput::Way Way() const { return pad_ ? SteeringInput::Way::Stick : SteeringInput::Way::Keys; }

  // Presses the main button once a second until `done` holds, at most `seconds`.
  bool PressUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds && !done(); t += 1) {
      PressMain();
      RunSeconds(1);
    }
    return done();
  }

  static TMK_GameController* Controller() {
    GameObject* go = GameObject::FindWithTag("GameController");
    return go ? go->GetComponent<TMK_GameController>() : nullptr;
  }

  // Plays the kit level on screen until it is decided: the brief and the tutorial's
  // instructions pressed away, the top steered towards the objective.
  void PlayKitLevel() {
    for (int frame = 0; frame < 60 * 400; frame += 6) {
      TMK_GameController* controller = Controller();
      ASSERT_NE(controller, nullptr);
      if (controller->IsDecided()) break;
      const bool modal = Shown("GamePlayCanvas/LevelBrief") || Shown("GamePlayCanvas/TutorialPanel/Instruction1") ||
                         Shown("GamePlayCanvas/TutorialPanel/Instruction2") ||
                         Shown("GamePlayCanvas/TutorialPanel/Instruction3");
      GameObject* top = controller->MainPlayer.get();
      if (modal) {
        Steer(Vector3::zero());
        PressMain();
        RunFrames(20);
        continue;
      }
      if (top && top->activeInHierarchy()) {
        Steer(KitAutoPlayer::SteeringGoal(*controller, *top->transform()) - top->transform()->position());
      }
      RunFrames(6);
    }
    Steer(Vector3::zero());
    ASSERT_TRUE(Controller() && Controller()->IsDecided());
    int steered = 0;
    for (PlayerEvent* panel : World::Get().FindObjectsOfType<PlayerEvent>()) steered += panel->Steered(Way());
    EXPECT_GT(steered, 0) << "the top was steered the way the hands hold the game";
  }

  // Plays `story` with the hands while recording it, then plays the recording back with no
  // window into the folder as the story found it: the same save bytes, the same log lines
  // and the same last frame.
  // What a run says of the machine (its devices; the sound cache, read on another thread
  // and shared with other processes) rather than of the game.
  static bool DeviceLine(const std::string& line) {
    return line.starts_with("Vibrate") || line.starts_with("No sound device") || line.starts_with("Gamepad") ||
           line.starts_with("The cached sound");
  }
  // A line without the wall-clock times some lines carry beside the game's own.
  static std::string GameTimeOnly(const std::string& line) {
    static const std::regex wall(R"(\(\d+ ms of wall time\))");
    return std::regex_replace(line, wall, "(wall time)");
  }
  void RecordAndReplay(const std::function<void()>& story) {
    const std::string file = dataDir + "/story.replay";
    const std::string savePath = TMK_SaveLoad::GetSavePath();
    ReplayFile::Header header;
    header.gameVersion = DeviceInfo::ApplicationVersion();
    header.seed = 1;
    header.screen = Input::ScreenSize();
    std::vector<ReplayRecorder::Refusal> refused;
    std::unique_ptr<ReplayRecorder> recorder = ReplayRecorder::Start(header, {file}, refused);
    ASSERT_TRUE(recorder && refused.empty());
    // A gamepad is plugged in before the story: the replay starts on the same frame.
    const long start = Time::frameCount();
    std::vector<std::string> recordedLines;
    {
      Log::Capture log;
      story();
      for (const Log::Entry& e : log.Entries()) {
        if (!DeviceLine(e.message)) recordedLines.push_back(GameTimeOnly(e.message));
      }
    }
    const long frames = Time::frameCount();
    recorder->Finish(frames);
    recorder.reset();
    const std::optional<std::string> save = TextFile::Read(savePath);
    ASSERT_TRUE(save);

    Engine::Get().Reset();
    pad_.reset();
    Engine::Get().RemoveSystem(window_.get());
    window_.reset();
    ASSERT_TRUE(TextFile::Delete(savePath));
    ReplayFile::ReadResult read = ReplayFile::Read(file, DeviceInfo::ApplicationVersion());
    ASSERT_EQ(read.status, ReplayFile::ReadResult::Status::Ok) << read.error;
    EXPECT_GT(read.replay.lines.size(), 20u);
    RegisterScenes();
    Random::SetFixedSeed(read.replay.header.seed);
    ReplayPlayer player(std::move(read.replay));
    Engine::Get().AddSystem(&player);
    std::vector<std::string> replayedLines;
    {
      Log::Capture log;
      RunFrames(static_cast<int>(start));
      ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
      while (!player.Over(Time::frameCount())) RunFrames(1);
      for (const Log::Entry& e : log.Entries()) {
        if (!DeviceLine(e.message)) replayedLines.push_back(GameTimeOnly(e.message));
      }
    }
    Engine::Get().RemoveSystem(&player);
    EXPECT_EQ(Time::frameCount(), frames);
    EXPECT_EQ(TextFile::Read(savePath), save) << "the same save, byte for byte";
    EXPECT_EQ(replayedLines, recordedLines);
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<VirtualPad> pad_;
  bool setDriver_ = false;
  bool held_[4] = {false, false, false, false};
};

TEST_P(HandsPlayTest, AMatchFromTheMenuToItsResultAndAgain) {
  Load("MainMenu");
  RunSeconds(1.5f);
  auto matchOn = [] {
    RB_AIManager* m = RB_AIManager::Instance();
    return m && m->GPCanvas && m->GPCanvas->activeSelf();
  };
  ASSERT_TRUE(PressUntil(matchOn, 4)) << "the start button is the menu's main button";
  Ref<RB_AIManager> manager = RB_AIManager::Instance();
  // The countdown's hint names the hands the player holds the game with.
  RunFrames(2);
  ASSERT_TRUE(Shown("GameCanvas/SteerHint"));
  GameObject* hint = GameObject::Find("GameCanvas/SteerHint/Text");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->GetComponent<Text>()->text,
            !GetParam().gamepad ? "Arrow keys or WASD steer your top" : "The left stick steers your top");
  EXPECT_FALSE(Shown("GameCanvas/SteerHint/Hand")) << "no hand to follow";
  // Steering works during the countdown too: held to the right, the top faces right.
  ASSERT_TRUE(RB_AIManager::Instance()->Counter->activeSelf());
  Steer({1, 0, 0});
  RunFrames(3);
  const Vector3 facing = FindObjectOfType<RB_Player>()->transform()->forward();
  EXPECT_NEAR(facing.x, 1, 1e-3f);
  EXPECT_NEAR(facing.z, 0, 1e-3f);
  Steer(Vector3::zero());
  auto* panel = FindObjectOfType<PlayerEvent>();
  ASSERT_NE(panel, nullptr);
  // Towards the nearest computer top, until the match is decided.
  for (int frame = 0; frame < 60 * 240 && manager && manager->CurrentState == GameState::None; frame += 6) {
    RB_Player* player = FindObjectOfType<RB_Player>();
    Transform* nearest = nullptr;
    for (const Ref<RB_Collision>& top : manager->RB_AIs) {
      if (!top || !player || top.get() == player) continue;
      if (!nearest || Vector3::Distance(top->transform()->position(), player->transform()->position()) <
                          Vector3::Distance(nearest->position(), player->transform()->position())) {
        nearest = top->transform();
      }
    }
    if (player && nearest) Steer(nearest->position() - player->transform()->position());
    RunFrames(6);
  }
  Steer(Vector3::zero());
  ASSERT_TRUE(manager);
  EXPECT_NE(manager->CurrentState, GameState::None) << "the match came to its end";
  EXPECT_GT(panel->Steered(Way()), 0) << "steered the way the hands hold the game";
  EXPECT_EQ(SteeringInput::LastWay(), Way());
  // Play again: the result's main button.
  RunSeconds(2);
  ASSERT_TRUE(PressUntil([&] { return !manager && matchOn(); }, 8)) << "play again starts the next match";
  RunFrames(2);
  EXPECT_FALSE(Shown("GameCanvas/SteerHint")) << "learned: the player has steered this way in a match";
}

// Hits and knock-outs rumble the gamepad while vibration is on, and never while it is off.
TEST_P(HandsPlayTest, TheVibrationSettingDrivesTheGamepadsRumble) {
  if (!pad_) GTEST_SKIP() << "rumble needs a gamepad";
  for (bool vibration : {true, false}) {
    SCOPED_TRACE(vibration ? "vibration on" : "vibration off");
    SDL_Delay(500);  // the last rumble runs out
    RunFrames(1);
    pad_->rumbles = 0;
    Load("MainMenu");
    SaveData::Instance->Vibration = vibration;  // as the menu's vibration button sets it
    RunSeconds(1.5f);
    ASSERT_TRUE(
        PressUntil([] { return RB_AIManager::Instance() && RB_AIManager::Instance()->GPCanvas->activeSelf(); }, 4));
    Ref<RB_AIManager> manager = RB_AIManager::Instance();
    // Straight at the nearest top until the match is decided: hits on the way.
    for (int frame = 0; frame < 60 * 240 && manager && manager->CurrentState == GameState::None; frame += 6) {
      RB_Player* player = FindObjectOfType<RB_Player>();
      if (player) Steer(-player->transform()->position());
      RunFrames(6);
    }
    ASSERT_TRUE(manager && manager->CurrentState != GameState::None);
    if (vibration) {
      EXPECT_GT(pad_->rumbles, 0);
    } else {
      EXPECT_EQ(pad_->rumbles, 0);
    }
  }
}

TEST_P(HandsPlayTest, ThePauseKeyPausesAndResumesAMatch) {
  Load("MainMenu");
  RunSeconds(1.5f);
  ASSERT_TRUE(
      PressUntil([] { return RB_AIManager::Instance() && RB_AIManager::Instance()->GPCanvas->activeSelf(); }, 4));
  RunSeconds(1);
  Tap(SDLK_p, SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(Shown("GameCanvas/PausePanel"));
  EXPECT_EQ(Time::timeScale(), 0);
  // Enter presses the panel's main button, resume; the pause key resumes too.
  PressMain();
  EXPECT_FALSE(Shown("GameCanvas/PausePanel"));
  EXPECT_EQ(Time::timeScale(), 1);
  Tap(SDLK_p, SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(Shown("GameCanvas/PausePanel"));
  Tap(SDLK_p, SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(Shown("GameCanvas/PausePanel"));
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_P(HandsPlayTest, AKitLevelFromTheMainMenuToItsResultAndOn) {
  Load("MainMenu");
  RunSeconds(1.5f);
  ASSERT_TRUE(WalkTo("MenuCanvas/MainMenu/PlayButton")) << "the menu is walked to the kit game's PLAY";
  EXPECT_TRUE(EventSystem::current()->Navigation().Focused()->IsFocused()) << "drawn as focused";
  PressMain();
  // Level selection's NEXT and player selection's PLAY are their screens' main buttons.
  ASSERT_TRUE(PressUntil([] { return SceneManager::ActiveSceneName() == "GamePlay" && Controller(); }, 20));
  // The level's steering hint names the hands too.
  GameObject* hint = GameObject::Find("GamePlayCanvas/Hud/SteerHint/HintText");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->GetComponent<Text>()->text, GetParam().gamepad ? "LEFT STICK" : "ARROWS / WASD");
  PlayKitLevel();
  const bool won = Controller()->IsWon();
  Ref<TMK_GameController> decided = Controller();
  RunSeconds(3);
  // Next level after a win, try again after a loss: both load the level scene afresh.
  ASSERT_TRUE(PressUntil([&] { return !decided && Controller() && !Controller()->IsDecided(); }, 12))
      << (won ? "won" : "lost");
}

TEST_P(HandsPlayTest, ASurvivalRoundFromTheMainMenuToItsEnd) {
  Load("MainMenu");
  RunSeconds(1.5f);
  ASSERT_TRUE(WalkTo("MenuCanvas/MainMenu/SurvivalButton"));
  PressMain();
  ASSERT_TRUE(PressUntil([] { return SceneManager::ActiveSceneName() == "GamePlay" && Controller(); }, 20));
  ASSERT_TRUE(Controller()->IsSurvivalMode());
  PlayKitLevel();
  RunSeconds(3);
  EXPECT_TRUE(Shown("GamePlayCanvas/GameComplete") || Shown("GamePlayCanvas/LevelFailed") ||
              Shown("GamePlayCanvas/LevelComplete"));
}

// A match, a kit level and a survival round, each recorded through the real input path and
// replayed to the same save bytes and log lines.
TEST_P(HandsPlayTest, RecordedRunsReplayToTheSameSaveAndLines) {
  auto match = [this] {
    Load("MainMenu");
    RunSeconds(1.5f);
    ASSERT_TRUE(
        PressUntil([] { return RB_AIManager::Instance() && RB_AIManager::Instance()->GPCanvas->activeSelf(); }, 4));
    for (int frame = 0;
         frame < 60 * 90 && RB_AIManager::Instance() && RB_AIManager::Instance()->CurrentState == GameState::None;
         frame += 6) {
      RB_Player* player = FindObjectOfType<RB_Player>();
      // Round and round the middle: the keys change every second or so.
      if (player) Steer(Quaternion::Euler(0, 40, 0) * (-player->transform()->position()));
      RunFrames(6);
    }
    Steer(Vector3::zero());
    RunSeconds(2);
  };
  auto level = [this](const char* button) {
    Load("MainMenu");
    RunSeconds(1.5f);
    ASSERT_TRUE(WalkTo(std::string("MenuCanvas/MainMenu/") + button));
    PressMain();
    ASSERT_TRUE(PressUntil([] { return SceneManager::ActiveSceneName() == "GamePlay" && Controller(); }, 20));
    PlayKitLevel();
    RunSeconds(2);
  };
  {
    SCOPED_TRACE("a match");
    RecordAndReplay(match);
  }
  TearDown();
  SetUp();
  {
    SCOPED_TRACE("a kit level");
    RecordAndReplay([&] { level("PlayButton"); });
  }
  TearDown();
  SetUp();
  {
    SCOPED_TRACE("a survival round");
    RecordAndReplay([&] { level("SurvivalButton"); });
  }
}

INSTANTIATE_TEST_SUITE_P(Hands, HandsPlayTest, ::testing::Values(Hands{"keyboard", false}, Hands{"gamepad", true}),
                         CaseName());
}  // namespace
