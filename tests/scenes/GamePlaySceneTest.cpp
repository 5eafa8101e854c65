// The kit game in the real GamePlay scene: a level played through its interface, the
// characters' driving, losing by a fall, survival waves, and the game playing itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>

#include "arena/RB_AI.h"
#include "arena/RB_Player.h"
#include "core/GameText.h"
#include "core/Language.h"
#include "kit/ExtraTime.h"
#include "kit/GameTutorial.h"
#include "kit/KitCharacters.h"
#include "kit/StoreCatalogue.h"
#include "kit/TMK_GameController.h"
#include "kit/TMK_SFXController.h"
#include "kit/TMK_StoreManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Input.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ArenaPrefabs.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlayUi.h"
#include "scenes/UiIcons.h"
#include "scenes/UiStyle.h"
#include "tests/scenes/GamePlayFixture.h"
#include "trials/KitAutoPlayer.h"
#include "trials/KitLevelBook.h"
#include "trials/KitTop.h"
#include "trials/SurvivalWaves.h"

namespace {

// The inherited SetUp seeds the random numbers with 1, and TearDown puts the time scale back to 1,
// which some tests here leave slowed.
class GamePlaySceneTest : public GamePlayFixture {};

// At 960x540 the brief, pause, settings and result cards shrink to stay whole on screen.
TEST_F(GamePlaySceneTest, TheModalCardsFitAWideScreen) {
  const Vector2 size{960, 540};
  Input::SetScreenSize(size);
  Load("GamePlay");
  for (const char* modal :
       {"LevelBrief", "PauseScreen", "SettingsScreen", "LevelComplete", "LevelFailed", "GameComplete"}) {
    SCOPED_TRACE(modal);
    // Hidden panels are not found by path from the scene, only under their canvas.
    Transform* t = GameObject::Find(kGame.substr(0, kGame.size() - 1))->transform()->Find(modal);
    ASSERT_NE(t, nullptr);
    GameObject* root = t->gameObject();
    root->SetActive(true);
    RunFrames(2);
    const Rect r = RectTransform::ScreenRectOf(root->transform()->Find("Card"));
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= size.x && r.y + r.height <= size.y)
        << r.x << "," << r.y << " " << r.width << "x" << r.height;
    root->SetActive(false);
  }
  Input::SetScreenSize({540, 960});
}

// In portrait, landscape and on a tablet, the steering hint and the character line keep off
// the table and the buttons, and each tip card keeps off the control it explains, with its
// button clear of everything else on screen.
TEST_F(GamePlaySceneTest, TheHudAndTipCardsKeepClearOfButtonsAndTheTableAtEverySize) {
  auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  auto rectOf = [](const std::string& path) {
    GameObject* go = GameObject::Find(path);
    return go ? RectTransform::ScreenRectOf(go->transform()) : Rect{};
  };
  auto text = [](const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
  };
  for (Vector2 size : {Vector2{540, 960}, Vector2{960, 540}, Vector2{1280, 720}, Vector2{1200, 1600}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
    Preferences::DeleteAll();
    Input::SetScreenSize(size);
    Load("GamePlay");
    ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
    TMK_GameController* c = Controller();
    const std::string stats = kGame + "Controls/Controls" + std::to_string(c->currentPlayer) + "/Stats";
    const std::string tip1 = kGame + "TutorialPanel/Instruction1";
    ASSERT_TRUE(RunUntilShown(tip1, 3));
    // The table as the camera shows it now: points over its whole face.
    const float radius = 16;  // level 1's table
    std::vector<Vector2> table;
    for (float r = radius * 0.1f; r <= radius + 1e-3f; r += radius * 0.1f) {
      for (int k = 0; k < 48; ++k) {
        const float a = static_cast<float>(k) * 2 * Mathf::PI / 48;
        const Vector3 p = Camera::main()->WorldToScreenPoint({r * std::cos(a), kArenaTableTop, r * std::sin(a)});
        if (p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y) table.push_back({p.x, p.y});
      }
    }
    ASSERT_FALSE(table.empty());
    const Rect pause = rectOf(kGame + "Hud/PauseButton");
    for (const std::string& path : {kGame + "TutorialPanel/SteerHint", stats}) {
      SCOPED_TRACE(path);
      const Rect r = rectOf(path);
      ASSERT_GT(r.width, 0);
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= size.x && r.y + r.height <= size.y) << text(r);
      EXPECT_FALSE(overlap(r, pause)) << text(r);
      int onTable = 0;
      for (Vector2 q : table) onTable += q.x >= r.x && q.x <= r.x + r.width && q.y >= r.y && q.y <= r.y + r.height;
      EXPECT_EQ(onTable, 0) << text(r) << " covers the table";
    }
    // Each tip, with the control it lifts over the dim.
    const char* lifted[] = {"SteerHint", "ObjectivePanel", "PauseButton"};
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE(i);
      const std::string tip = kGame + "TutorialPanel/Instruction" + std::to_string(i);
      ASSERT_TRUE(RunUntilShown(tip, 3));
      const Rect card = rectOf(tip);
      const Rect ok = rectOf(tip + "/OkButton");
      EXPECT_TRUE(card.x >= 0 && card.y >= 0 && card.x + card.width <= size.x && card.y + card.height <= size.y)
          << text(card);
      EXPECT_FALSE(overlap(card, rectOf(kGame + "TutorialPanel/" + lifted[i - 1]))) << text(card);
      for (const std::string& other : {kGame + "TutorialPanel/" + lifted[i - 1], stats, kGame + "Hud/PauseButton",
                                       kGame + "Hud/SteerHint", kGame + "Hud/ObjectivePanel"}) {
        if (Shown(other)) {
          EXPECT_FALSE(overlap(ok, rectOf(other))) << other << " over the button " << text(ok);
        }
      }
      ASSERT_TRUE(Click(tip + "/OkButton"));
    }
  }
  Input::SetScreenSize({540, 960});
}

// Every level's name, brief and objectives, and every loss reason, in both languages, fit the
// boxes they are shown in.
TEST_F(GamePlaySceneTest, EveryLevelsTextsFitTheirBoxesInBothLanguages) {
  Load("GamePlay");
  const std::optional<KitLevelBook::Book> book = KitLevelBook::Load();
  ASSERT_TRUE(book);
  std::vector<KitLevelBook::Level> levels = book->levels;
  levels.push_back(book->survival);
  auto fits = [](const std::string& path, const std::string& text, bool oneLine) {
    Text* label = GameObject::Find(path)->GetComponent<Text>();
    label->text = text;
    const Vector2 room = label->GetComponent<RectTransform>()->sizeDelta;
    EXPECT_LE(label->preferredHeight(), room.y) << text;
    if (oneLine) {
      EXPECT_LE(label->preferredWidth(), room.x) << text;
    }
  };
  ASSERT_GE(book->reasons.size(), 4u);
  Text* reasonText = Controller()->Interface.ReasonText.get();
  ASSERT_NE(reasonText, nullptr);
  for (Language language : {Language::English, Language::Chinese}) {
    SCOPED_TRACE(language == Language::Chinese ? "Chinese" : "English");
    // Every way to lose, on the failure card's reason plate (hidden until a loss).
    for (const std::string& key : book->reasons) {
      const std::string reason = GameText::In(language, key);
      EXPECT_NE(reason, key) << "a reason is a key of the text tables";
      reasonText->text = reason;
      EXPECT_LE(reasonText->preferredHeight(), reasonText->GetComponent<RectTransform>()->sizeDelta.y)
          << reason << " (" << reasonText->fontSize << ")";
    }
    const bool chinese = language == Language::Chinese;
    for (const KitLevelBook::Level& level : levels) {
      EXPECT_FALSE(level.nameZh.empty() || level.briefZh.empty()) << level.name;
      const std::string number = GameText::In(language, "level.number", {"10"});
      fits(kGame + "LevelBrief/Card/LevelName",
           GameText::In(language, "level.nameLine", {number, chinese ? level.nameZh : level.name}), true);
      fits(kGame + "LevelBrief/Card/BriefingText", chinese ? level.briefZh : level.brief, false);
      for (const KitLevelBook::Objective& o : level.objectives) {
        EXPECT_FALSE(o.instructionZh.empty()) << o.instruction;
        fits(kGame + "Hud/ObjectivePanel/ObjectiveText",
             GameText::In(language, "objective.secondsLeft", {chinese ? o.instructionZh : o.instruction, "30"}), false);
      }
    }
  }
}

// Every level's player starts facing away from the hole or edge nearest to it, with a clear
// straight run ahead: two seconds for the fastest character before it would reach a hole or
// the edge without steering.
TEST_F(GamePlaySceneTest, EveryLevelsPlayerStartsFacingAwayFromDangerWithRoomToReact) {
  constexpr float kTopRadius = 0.7f;  // the top's collider
  constexpr float kReactSeconds = 2;
  Load("GamePlay");
  float fastest = 0;
  for (const auto& player : Controller()->Players) {
    fastest = std::max(fastest, player.PlayerObject->GetComponent<KitTop>()->DriveSpeed());
  }
  ASSERT_GT(fastest, 0);
  const std::optional<KitLevelBook::Book> book = KitLevelBook::Load();
  ASSERT_TRUE(book);
  std::vector<KitLevelBook::Level> levels = book->levels;
  levels.push_back(book->survival);
  auto flat = [](Vector2 v) { return Vector3{v.x, 0, v.y}; };
  for (const KitLevelBook::Level& level : levels) {
    SCOPED_TRACE(level.name);
    const Vector3 at = flat(level.player.spot.at);
    const Vector3 ahead = Quaternion::Euler(0, level.player.spot.heading, 0) * Vector3::forward();
    // The nearest danger and which way it lies.
    float nearest = level.tableRadius - at.Magnitude();
    Vector3 towards = at.Magnitude() > 0 ? at.Normalized() : Vector3{0, 0, -1};
    for (Vector2 spot : level.holes) {
      const Vector3 hole = flat(spot);
      const float d = Vector3::Distance(at, hole) - kArenaHoleRadius;
      if (d < nearest) {
        nearest = d;
        towards = (hole - at).Normalized();
      }
    }
    EXPECT_LT(Vector3::Dot(ahead, towards), 0) << "faces its nearest danger";
    // How far it drives straight before its rim meets the edge or a hole's.
    const float b = Vector3::Dot(at, ahead);
    const float rim = level.tableRadius - kTopRadius;
    float run = -b + std::sqrt(b * b - (at.SqrMagnitude() - rim * rim));
    for (Vector2 spot : level.holes) {
      const Vector3 to = flat(spot) - at;
      const float along = Vector3::Dot(to, ahead);
      const float reach = kArenaHoleRadius + kTopRadius;
      const float aside2 = to.SqrMagnitude() - along * along;
      if (along > 0 && aside2 < reach * reach) run = std::min(run, along - std::sqrt(reach * reach - aside2));
    }
    EXPECT_GE(run, fastest * kReactSeconds);
  }
}

TEST_F(GamePlaySceneTest, LevelOneFromTheBriefThroughTheTutorialToTheRewards) {
  Load("GamePlay");
  TMK_GameController* c = Controller();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->currentLevel, 1);
  ASSERT_TRUE(Shown(kGame + "LevelBrief"));
  EXPECT_EQ(TextOf(kGame + "LevelBrief/Card/LevelName"), "LEVEL 1  ·  First Spin");
  EXPECT_EQ(TextOf(kGame + "Hud/GameTimer/TimerText"), "01:30");
  // The brief reads in the player's language, and follows a change of it at once.
  EXPECT_EQ(TextOf(kGame + "LevelBrief/Card/BriefingText").rfind("Welcome to Top Trials!", 0), 0u);
  LanguageSetting::Set(Language::Chinese);
  EXPECT_EQ(TextOf(kGame + "LevelBrief/Card/BriefingText").rfind("欢迎来到陀螺试炼！拖动", 0), 0u);
  EXPECT_EQ(TextOf(kGame + "LevelBrief/Card/LevelName"), "第 1 关  ·  初次旋转");
  LanguageSetting::Set(Language::English);
  EXPECT_FLOAT_EQ(Time::timeScale(), TMK_GameController::kBriefTimeScale);
  // The tutorial waits behind the brief.
  RunSeconds(2);
  EXPECT_FALSE(Shown(kGame + "TutorialPanel"));

  ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  const char* targets[] = {"SteerHint", "ObjectivePanel", "PauseButton"};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const std::string instruction = kGame + "TutorialPanel/Instruction" + std::to_string(i);
    ASSERT_TRUE(RunUntilShown(instruction, 2));
    EXPECT_TRUE(Shown(kGame + "TutorialPanel/" + targets[i - 1]));  // lifted over the dim
    EXPECT_LT(Time::timeScale(), 0.01f);
    ASSERT_TRUE(Click(instruction + "/OkButton"));
    EXPECT_TRUE(Shown(kGame + "Hud/" + targets[i - 1]));
  }
  EXPECT_EQ(c->CompletedObjectives, 1);
  EXPECT_EQ(TextOf(kGame + "Hud/ObjectivePanel/ObjectiveText"), "Drive through the glowing gate");

  // Two gates, steered to by dragging.
  for (int step = 0; step < 60 * 40 && !c->IsDecided(); step += 6) {
    const auto* objective = c->CurrentObjective();
    ASSERT_NE(objective, nullptr);
    ASSERT_TRUE(c->MainPlayer);
    SteerTowards(*c->MainPlayer->transform(), objective->ObjectiveMarker->transform()->position());
  }
  ASSERT_TRUE(c->IsWon());
  ASSERT_TRUE(RunUntilShown(kGame + "LevelComplete", 3));
  EXPECT_TRUE(Shown(kGame + "RewardsPanel"));
  EXPECT_FALSE(Shown(kGame + "ReasonPanel"));
  // Well within three quarters of the time: the top tier.
  EXPECT_EQ(TextOf(kGame + "RewardsPanel/Reward0"), "50");
  // Three stars over the card in place of its emblem, and kept for the level.
  RunFrames(1);
  EXPECT_FALSE(Shown(kGame + "LevelComplete/Card/Emblem"));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(GameObject::Find(kGame + "LevelComplete/Card/Star" + std::to_string(i))->GetComponent<Image>()->color,
              UiStyle::Palette::Gold);
  }
  EXPECT_EQ(StoredRecord().StarsOf(1), 3);
  EXPECT_EQ(SaveData::Instance->Coins, 50);
  EXPECT_EQ(StoredRecord().Level, 2);
  EXPECT_EQ(StoredRecord().Coins, 50);
}

// The tutorial's last step lifts the pause button over its dim: a player may pause from it,
// then press the step's own button, or resume while the step still shows.
class PausedTutorialTest : public GamePlayFixture {
 protected:
  static inline const std::string kStep = kGame + "TutorialPanel/Instruction3";

  void ReachTheLastStep() {
    Load("GamePlay");
    ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
    for (int i = 1; i <= 2; ++i) {
      const std::string step = kGame + "TutorialPanel/Instruction" + std::to_string(i);
      ASSERT_TRUE(RunUntilShown(step, 2));
      ASSERT_TRUE(Click(step + "/OkButton"));
    }
    ASSERT_TRUE(RunUntilShown(kStep, 2));
    ASSERT_TRUE(Click(kGame + "TutorialPanel/PauseButton"));
    ASSERT_TRUE(Shown(kGame + "PauseScreen"));
    ASSERT_FLOAT_EQ(Time::timeScale(), TMK_GameController::kBriefTimeScale);
  }
  // How far the level's clock and its top move in `seconds`.
  struct Motion {
    int clock;
    float travelled;
  };
  Motion Over(float seconds) {
    TMK_GameController* c = Controller();
    const int before = c->LevelTime;
    const Ref<GameObject> top = c->MainPlayer;
    if (!top) return {0, 0};
    const Vector3 start = top->transform()->position();
    RunSeconds(seconds);
    // A top that drove into a pocket is gone: it certainly moved.
    const float travelled = top ? Vector3::Distance(start, top->transform()->position()) : 100.0f;
    return {before - c->LevelTime, travelled};
  }
};

TEST_F(PausedTutorialTest, ThePauseScreenHoldsTheLevelWhenTheStepIsDismissedBehindIt) {
  ReachTheLastStep();
  ASSERT_TRUE(Click(kStep + "/OkButton"));
  EXPECT_FALSE(Shown(kGame + "TutorialPanel"));
  EXPECT_EQ(Controller()->CompletedObjectives, 1);
  ASSERT_TRUE(Shown(kGame + "PauseScreen"));
  EXPECT_FLOAT_EQ(Time::timeScale(), TMK_GameController::kBriefTimeScale);
  const Motion held = Over(5);
  EXPECT_EQ(held.clock, 0);
  EXPECT_LT(held.travelled, 0.01f);

  ASSERT_TRUE(Click(kGame + "PauseScreen/Card/ResumeButton"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  const Motion running = Over(2);
  EXPECT_GE(running.clock, 1);
  EXPECT_GT(running.travelled, 1.0f);
}

TEST_F(PausedTutorialTest, ResumingWhileTheStepShowsGoesBackToTheTutorialsPace) {
  ReachTheLastStep();
  // The pause card lies under the tutorial's dim; the back key resumes.
  Input::InjectBack();
  RunFrames(2);
  ASSERT_FALSE(Shown(kGame + "PauseScreen"));
  ASSERT_TRUE(Shown(kStep));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameResumed);
  GameTutorial* tutorial = FindObjectOfType<GameTutorial>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), tutorial->TimeScale);
  // Dismissing it then lets the level run.
  ASSERT_TRUE(Click(kStep + "/OkButton"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

// The settings open from the pause card; closing them leaves the level paused behind it.
TEST_F(PausedTutorialTest, ClosingTheSettingsOverThePauseScreenKeepsTheLevelPaused) {
  PlayLevel(3);
  ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
  ASSERT_TRUE(Click(kGame + "Hud/PauseButton"));
  ASSERT_TRUE(Click(kGame + "PauseScreen/Card/SettingsButton"));
  ASSERT_TRUE(Click(kGame + "SettingsScreen/Card/CloseButton"));
  ASSERT_FALSE(Shown(kGame + "SettingsScreen"));
  ASSERT_TRUE(Shown(kGame + "PauseScreen"));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GamePaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), TMK_GameController::kBriefTimeScale);
  EXPECT_EQ(Over(5).clock, 0);

  ASSERT_TRUE(Click(kGame + "PauseScreen/Card/ResumeButton"));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameResumed);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_GE(Over(2).clock, 1);
}

// Level 1's tips show until the player has been through them once: a retry after that
// starts on the first gate. Tips left half-way show again.
TEST_F(GamePlaySceneTest, LevelOnesTipsShowUntilFinishedOnce) {
  struct Case {
    int pressed;  // tips dismissed before the retry
    bool shownAgain;
  };
  for (const Case& k : {Case{1, true}, Case{3, false}}) {
    SCOPED_TRACE(k.pressed);
    Preferences::DeleteAll();
    Load("GamePlay");
    ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
    for (int i = 1; i <= k.pressed; ++i) {
      const std::string instruction = kGame + "TutorialPanel/Instruction" + std::to_string(i);
      ASSERT_TRUE(RunUntilShown(instruction, 2));
      ASSERT_TRUE(Click(instruction + "/OkButton"));
    }
    EXPECT_EQ(Preferences::GetInt(kTipsFinishedPreference), k.shownAgain ? 0 : 1);
    Preferences::Reload();  // what the next run reads from the data folder

    TMK_GameController* c = Controller();
    c->LoadCurrentLevel();
    ASSERT_TRUE(RunUntilLevelInPlay(c, 2));
    ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
    EXPECT_EQ(Controller()->CompletedObjectives, k.shownAgain ? 0 : 1);
    EXPECT_EQ(RunUntilShown(kGame + "TutorialPanel/Instruction1", 2), k.shownAgain);
  }
}

// Next level and menu leave a level as retry does: straight for their scene, with the
// gameplay music going again in the next level.
TEST_F(GamePlaySceneTest, NextLevelAndMenuGoStraightToTheirScenes) {
  PlayLevel(3);
  ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
  TMK_GameController* c = Controller();
  while (!c->IsDecided()) GameManager::Instance().ObjectiveComplete();
  ASSERT_TRUE(RunUntilShown(kGame + "LevelComplete", 3));
  ASSERT_TRUE(Click(kGame + "LevelComplete/Card/NextButton"));
  ASSERT_TRUE(RunUntilLevelInPlay(c, 2));
  EXPECT_EQ(Controller()->currentLevel, 4);
  TMK_SFXController* sound = TMK_SFXController::Instance().get();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->BGAudioSource->isPlaying());
  EXPECT_EQ(sound->BGAudioSource->clip, sound->GamePlayMusic);

  ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
  ASSERT_TRUE(Click(kGame + "Hud/PauseButton"));
  ASSERT_TRUE(Click(kGame + "PauseScreen/Card/MenuButton"));
  bool loadingShown = false;
  for (int i = 0; i < 120 && SceneManager::ActiveSceneName() != "LevelSelection"; ++i) {
    RunFrames(1);
    loadingShown = loadingShown || SceneManager::ActiveSceneName() == "LoadingScreen";
  }
  EXPECT_FALSE(loadingShown);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "LevelSelection");
}

TEST_F(GamePlaySceneTest, EachCharacterDrivesAtItsOwnSpeed) {
  float speeds[3] = {};
  for (int player = 1; player <= 3; ++player) {
    SCOPED_TRACE(player);
    // These choices have to be in place before the load, since the controller picks its player and
    // level from them as the scene starts.
    GameManager::Instance().SessionStartScene = Scenes::PlayerSelection;
    GameManager::Instance().CurrentPlayer = player;
    GameManager::Instance().CurrentLevel = 2;  // no tutorial
    Load("GamePlay");
    ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
    // Gives the top time to get up to speed from rest before it is measured.
    RunFrames(20);
    TMK_GameController* c = Controller();
    // Players count from 1 and the list from 0, so player 2 is Players[1].
    ASSERT_EQ(c->MainPlayer.get(), c->Players[static_cast<std::size_t>(player - 1)].PlayerObject.get());
    EXPECT_EQ(c->MainPlayer->name(), KitCharacters()[static_cast<std::size_t>(player - 1)].name);
    speeds[player - 1] = c->MainPlayer->GetComponent<Rigidbody>()->velocity().Magnitude();
    // The grip's damping takes a little off within each step.
    const float drive = c->MainPlayer->GetComponent<KitTop>()->DriveSpeed();
    // A tenth of the drive speed is allowed either way: a drive of 10 accepts 9 to 11.
    EXPECT_NEAR(speeds[player - 1], drive, 0.1f * drive);
  }
  // Swift (85) outruns Comet (60), which outruns Boulder (40).
  EXPECT_GT(speeds[1], speeds[0] + 0.5f);
  EXPECT_GT(speeds[0], speeds[2] + 0.5f);
}

// Off the table's edge is a loss of its own: its own lines and its own picture, not the hole's.
TEST_F(GamePlaySceneTest, FallingOffTheEdgeLosesWithItsOwnReasonAndIcon) {
  PlayLevel(2);
  ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
  TMK_GameController* c = Controller();
  // Away from the middle hole, out over the near edge.
  for (int i = 0; i < 60 && !Shown(kGame + "LevelFailed"); ++i) {
    if (c->MainPlayer) SteerTowards(*c->MainPlayer->transform(), {0, 0, -60});
  }
  ASSERT_TRUE(RunUntilShown(kGame + "LevelFailed", 4));
  EXPECT_EQ(c->LossReason(), KitTop::kFellOffEdge);
  EXPECT_TRUE(Shown(kGame + "ReasonPanel"));
  EXPECT_EQ(TextOf(kGame + "ReasonPanel/ReasonText"), "You fell off the edge!");
  ASSERT_GT(c->Reasons.size(), static_cast<std::size_t>(KitTop::kFellOffEdge));
  Image* icon = GameObject::Find(kGame + "ReasonPanel/ReasonIcon")->GetComponent<Image>();
  EXPECT_EQ(icon->sprite, UiArt::IconSprite(UiArt::Icon::Edge, 150));
  EXPECT_NE(icon->sprite, c->Reasons[KitTop::kFellIntoPocket].Icon);
}

TEST_F(GamePlaySceneTest, FallingIntoAPocketLosesWithItsReason) {
  PlayLevel(2);  // a hole in the middle
  ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
  TMK_GameController* c = Controller();
  SteerTowards(*c->MainPlayer->transform(), {0, c->MainPlayer->transform()->position().y, 0});
  ASSERT_TRUE(RunUntilShown(kGame + "LevelFailed", 8));
  EXPECT_EQ(c->LossReason(), KitTop::kFellIntoPocket);
  EXPECT_TRUE(Shown(kGame + "ReasonPanel"));
  EXPECT_EQ(TextOf(kGame + "ReasonPanel/ReasonText"), "You fell into a pocket!");
  EXPECT_FALSE(Shown(kGame + "RewardsPanel"));
  EXPECT_EQ(SaveData::Instance->Coins, 0);
  // Retry plays the same level again, straight from this one.
  ASSERT_TRUE(Click(kGame + "LevelFailed/Card/RetryButton"));
  EXPECT_TRUE(RunUntilLevelInPlay(c, 2));
  EXPECT_EQ(Controller()->currentLevel, 2);
}

// Survival's end card: the time survived, the wave reached of four, the best on this device
// and the coins paid, with PLAY AGAIN as its main button.
TEST_F(GamePlaySceneTest, SurvivalsEndCardShowsTheRoundAndKeepsTheBest) {
  struct Round {
    float seconds;  // in play before the fall
    std::string firstLine;
    std::string secondLine;
  };
  const Round rounds[] = {
      {12, "<color=#FFCC40><b>0:12</b></color>  SURVIVED · WAVE <b>1/4</b>",
       "<color=#73E6FF><b>NEW BEST!</b></color> · COINS <b>+0</b>"},
      {5, "<color=#FFCC40><b>0:05</b></color>  SURVIVED · WAVE <b>1/4</b>", "BEST <b>0:12</b> · COINS <b>+0</b>"},
  };
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.seconds);
    GameManager::Instance().CurrentGameMode = GameMode::SurvivalMode;
    GameManager::Instance().SessionStartScene = Scenes::MainMenu;
    Load("GamePlay");
    ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
    TMK_GameController* c = Controller();
    // Held in place, out of the rivals' way, so only the clock decides.
    for (RB_AI* rival : World::Get().FindObjectsOfType<RB_AI>()) rival->gameObject()->SetActive(false);
    c->MainPlayer->GetComponent<RB_Player>()->AutoMove = false;
    c->MainPlayer->GetComponent<Rigidbody>()->SetKinematic(true);
    RunSeconds(round.seconds + 0.5f);
    GameManager::Instance().GameLoose(KitTop::kFellIntoPocket);
    ASSERT_TRUE(RunUntilShown(kGame + "GameComplete", 3));
    RunFrames(1);
    const std::string summary = TextOf(kGame + "GameComplete/Card/Summary");
    EXPECT_EQ(summary.substr(0, summary.find('\n')), round.firstLine);
    EXPECT_EQ(summary.substr(summary.find('\n') + 1), round.secondLine) << summary;
    LanguageSetting::Set(Language::Chinese);
    EXPECT_NE(TextOf(kGame + "GameComplete/Card/Summary").find("第 <b>1/4</b> 波"), std::string::npos);
    LanguageSetting::Set(Language::English);
    EXPECT_EQ(Preferences::GetInt(SurvivalWaves::kBestPreference), 12);
    // PLAY AGAIN is the wide main button above MENU, and plays another round.
    auto* again = GameObject::Find(kGame + "GameComplete/Card/RetryButton")->GetComponent<RectTransform>();
    auto* menu = GameObject::Find(kGame + "GameComplete/Card/MenuButton")->GetComponent<RectTransform>();
    EXPECT_GT(again->anchoredPosition().y, menu->anchoredPosition().y);
    EXPECT_GT(again->sizeDelta.x, menu->sizeDelta.x);
    ASSERT_TRUE(Click(kGame + "GameComplete/Card/RetryButton"));
    ASSERT_TRUE(RunUntilLevelInPlay(c, 2));
    EXPECT_TRUE(Controller()->IsSurvivalMode());
  }
}

TEST_F(GamePlaySceneTest, SurvivalSendsWaveAfterWave) {
  GameManager::Instance().CurrentGameMode = GameMode::SurvivalMode;
  GameManager::Instance().SessionStartScene = Scenes::MainMenu;
  Load("GamePlay");
  TMK_GameController* c = Controller();
  EXPECT_EQ(TextOf(kGame + "LevelBrief/Card/LevelName"), "SURVIVAL  ·  Survival");
  EXPECT_FALSE(Shown(kGame + "Hud/ObjectivePanel"));
  ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
  auto* waves = c->SurvivalLevel.LevelObject->GetComponent<SurvivalWaves>();
  ASSERT_NE(waves, nullptr);
  EXPECT_EQ(waves->WavesStarted(), 1);
  EXPECT_EQ(waves->RivalsLeft(), 2);
  EXPECT_EQ(TextOf(kGame + "Hud/LevelLabel"), "WAVE 1/4");
  // The first wave gone (knocked out), the next one drops in after a breath.
  for (RB_AI* rival : World::Get().FindObjectsOfType<RB_AI>()) Destroy(rival->gameObject());
  RunFrames(2);
  EXPECT_EQ(GameManager::Instance().Objectives, 3);
  RunSeconds(SurvivalWaves::kNextWaveDelay + 0.2f);
  EXPECT_EQ(waves->WavesStarted(), 2);
  EXPECT_EQ(TextOf(kGame + "Hud/LevelLabel"), "WAVE 2/4");
  // A wave outlasted counts as well; its rivals stay on the table with the next wave's.
  const int left = waves->RivalsLeft();
  ASSERT_GT(left, 0);
  // The player's top holds its ground in the middle meanwhile.
  c->MainPlayer->GetComponent<RB_Player>()->AutoMove = false;
  c->MainPlayer->GetComponent<Rigidbody>()->SetKinematic(true);
  RunSeconds(waves->Waves[1].seconds + SurvivalWaves::kNextWaveDelay + 0.5f);
  ASSERT_FALSE(c->IsDecided());
  EXPECT_EQ(GameManager::Instance().Objectives, 2);
  EXPECT_EQ(waves->WavesStarted(), 3);
  EXPECT_GT(waves->RivalsLeft(), waves->Waves[2].rivals);
}

TEST_F(GamePlaySceneTest, TheStoreOpensFromThePauseScreenWithTimeStoppedAndLeavesItHeld) {
  PlayLevel(3);
  ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
  ASSERT_TRUE(Click(kGame + "Hud/PauseButton"));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GamePaused);
  ASSERT_TRUE(Click(kGame + "PauseScreen/Card/StoreButton"));
  // The instance is tested first, so a missing store fails the test instead of crashing it.
  ASSERT_TRUE(TMK_StoreManager::Instance && TMK_StoreManager::Instance->IsOpen());
  // The pause only slows time, while the store on top of it stops time fully.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  TMK_StoreManager::Instance->CloseStore();
  RunFrames(2);
  // Still paused behind the pause screen, until resumed.
  EXPECT_FLOAT_EQ(Time::timeScale(), TMK_GameController::kBriefTimeScale);
  EXPECT_TRUE(Shown(kGame + "PauseScreen"));
  ASSERT_TRUE(Click(kGame + "PauseScreen/Card/ResumeButton"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameResumed);
}

TEST_F(GamePlaySceneTest, ExtraTimeBoughtInTheStoreGoesOnTheNextTimedLevelOnce) {
  StoreProgress([](SaveData& d) { d.Coins = 500; });
  Load("MainMenu");
  TMK_StoreManager::Instance->OpenStore(false);
  RunFrames(1);
  ASSERT_TRUE(Click("Store/StorePanel/Card/Item2"));
  ASSERT_TRUE(Click("Store/StorePanel/PurchasePrompt/Card/PurchaseButton"));
  ASSERT_EQ(TMK_StoreManager::OwnedCount(StoreCatalogue::kExtraTime), 1);
  TMK_StoreManager::Instance->CloseStore();

  Load("GamePlay");
  EXPECT_EQ(Controller()->LevelTime, 90 + ExtraTime::kSeconds);
  EXPECT_EQ(TextOf(kGame + "Hud/GameTimer/TimerText"), "01:45");
  EXPECT_TRUE(Shown(kGame + "LevelBrief/Card/ExtraTime"));
  EXPECT_EQ(TMK_StoreManager::OwnedCount(StoreCatalogue::kExtraTime), 0);
  // A fast win with the bonus still pays the top tier.
  ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
  while (!Controller()->IsDecided()) GameManager::Instance().ObjectiveComplete();
  EXPECT_EQ(Controller()->PaidReward(), 50);

  Load("GamePlay");
  EXPECT_EQ(Controller()->LevelTime, 90);
  EXPECT_FALSE(Shown(kGame + "LevelBrief/Card/ExtraTime"));
}

TEST_F(GamePlaySceneTest, AShieldBoughtInTheStoreTakesOneFall) {
  StoreProgress([](SaveData& d) { d.Coins = 500; });
  Load("MainMenu");
  TMK_StoreManager::Instance->OpenStore(false);
  RunFrames(1);
  ASSERT_TRUE(Click("Store/StorePanel/Card/Item1"));
  ASSERT_TRUE(Click("Store/StorePanel/PurchasePrompt/Card/PurchaseButton"));
  ASSERT_EQ(TMK_StoreManager::OwnedCount(StoreCatalogue::kShield), 1);
  TMK_StoreManager::Instance->CloseStore();

  PlayLevel(2);  // a hole in the middle
  ASSERT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
  TMK_GameController* c = Controller();
  const Ref<GameObject> first = c->MainPlayer;
  const Vector3 start = first->transform()->position();
  const Vector3 middle{0, start.y, 0};
  SteerTowards(*first->transform(), middle);
  for (int i = 0; i < 60 * 8 && first; ++i) RunFrames(1);
  ASSERT_FALSE(first);  // it fell and is gone
  EXPECT_FALSE(c->IsDecided());
  ASSERT_TRUE(c->MainPlayer);
  EXPECT_EQ(c->MainPlayer.get(), c->Players[0].PlayerObject.get());
  EXPECT_EQ(c->MainPlayer->name(), "Comet");
  EXPECT_LT(Vector3::Distance(c->MainPlayer->transform()->position(), start), 4.0f);
  EXPECT_EQ(TMK_StoreManager::OwnedCount(StoreCatalogue::kShield), 0);
  // No shield left: the next fall loses.
  SteerTowards(*c->MainPlayer->transform(), middle);
  ASSERT_TRUE(RunUntilShown(kGame + "LevelFailed", 8));
  EXPECT_EQ(c->LossReason(), KitTop::kFellIntoPocket);
}

// The game playing itself, as --autoplay-levels does, from the main menu.
TEST_F(GamePlaySceneTest, AutoplayWinsTheFirstLevelsAndItsLinesAddUp) {
  Load("MainMenu");
  KitAutoPlayer::Create(false, 3);
  testing::internal::CaptureStdout();
  for (int i = 0; i < 60 * 240 && !Engine::Get().QuitRequested(); ++i) RunFrames(1);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(Engine::Get().QuitRequested()) << out;
  std::istringstream lines(out);
  std::string line;
  const std::regex format(
      R"(level (\d+): (won|lost) reason=(-?\d+) reward=(\d+) coins=(\d+) unlocked=(\d+) left=(\d+))");
  int coins = 0, count = 0;
  while (std::getline(lines, line)) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, format)) << line;
    ++count;
    EXPECT_EQ(std::stoi(m[1]), count);  // won each time, so each line is the next level
    EXPECT_EQ(m[2], "won");
    EXPECT_EQ(std::stoi(m[3]), -1);
    coins += std::stoi(m[4]);
    EXPECT_EQ(std::stoi(m[5]), coins);
    EXPECT_EQ(std::stoi(m[6]), count + 1);
  }
  EXPECT_EQ(count, 3);
  EXPECT_EQ(StoredRecord().Coins, coins);
  EXPECT_EQ(StoredRecord().Level, 4);
}

}  // namespace

// The demo panel (--demo-panel): each button reaches the level through its operation.
class DemoPanelTest : public GamePlayFixture {
 protected:
  void SetUp() override {
    GamePlayFixture::SetUp();
    SetGamePlayDemoPanel(true);
    Preferences::SetInt(kTipsFinishedPreference, 1);
  }
  void TearDown() override {
    SetGamePlayDemoPanel(false);
    GamePlayFixture::TearDown();
  }
  // Level 1 running, its brief closed.
  TMK_GameController* Running() {
    PlayLevel(1);
    EXPECT_TRUE(Click(kGame + "LevelBrief/Card/CloseBriefButton"));
    return Controller();
  }
  bool Press(const std::string& label) { return Click(kGame + "DemoPanel/Demo" + label); }
};

TEST_F(DemoPanelTest, ItsButtonsSwitchPlayersHoldTheClockAddTimeOpenTheStoreAndCompleteOrLose) {
  TMK_GameController* c = Running();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(Press("Player 2"));
  EXPECT_EQ(c->MainPlayer.get(), c->Players[1].PlayerObject.get());
  const int time = c->LevelTime;
  ASSERT_TRUE(Press("+30 s"));
  EXPECT_EQ(c->LevelTime, time + 30);
  ASSERT_TRUE(Press("Hold clock"));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GamePaused);
  ASSERT_TRUE(Press("Run clock"));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameResumed);
  ASSERT_TRUE(Press("Store"));
  EXPECT_TRUE(TMK_StoreManager::Instance->IsOpen());
  TMK_StoreManager::Instance->CloseStore();
  const int completed = c->CompletedObjectives;
  ASSERT_TRUE(Press("Objective"));
  EXPECT_EQ(c->CompletedObjectives, completed + 1);

  for (int reason = 0; reason < 3; ++reason) {
    SCOPED_TRACE(reason);
    c = Running();
    ASSERT_TRUE(Press("Lose " + std::to_string(reason)));
    EXPECT_EQ(c->LossReason(), reason);
  }
}
