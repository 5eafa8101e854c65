// How a match feels, tried on the real MainMenu scene: the first seconds' hint, pausing,
// playing again, the knock-out popup, the win celebration and the arrows to rivals.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "arena/CameraFollow.h"
#include "arena/CameraShake.h"
#include "arena/MatchPause.h"
#include "arena/PlayerSelector.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Player.h"
#include "arena/RivalArrows.h"
#include "arena/SteerHint.h"
#include "arena/WinCelebration.h"
#include "core/ComfortSettings.h"
#include "kit/TMK_SFXController.h"
#include "platform/device/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Window.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuScene.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

// The button that takes a test from the menu into a match; seeing it on screen again is also how
// the tests tell that the menu is back.
const std::string kStart = "MenuCanvas/ArenaMenu/StartButton";
// Ends in a slash so that a child's name can be appended directly, as in kCard + "Confetti".
const std::string kCard = "GameCanvas/GameComplete/Card/";

// Builds the real scene under its own name and drives it by clicks and injected pointer events. A
// test usually calls StartMatch, lets some seconds run, then acts on the manager it got back. That
// pointer belongs to the scene just built, so after a reload the manager has to be fetched again.
class MatchFeelTest : public ScreensFixture {
 protected:
  // Time scale, random seed and physics settings are global, so they are put into a known state
  // before any scene is built. The fixed seed makes random choices repeat from run to run.
  void SetUp() override {
    ScreensFixture::SetUp();
    Physics::ResetSettings();
    Time::SetTimeScale(1);
    Random::SetFixedSeed(11u);
    // Loads by this name go through the counter, which lets a test tell a real reload from a mere
    // change of canvas: the first load makes builds 1, a return to the menu makes it 2.
    SceneManager::Register("MainMenu", [this] {
      ++builds;
      BuildMainMenuScene();
    });
  }
  // Runs even when an ASSERT has ended the test early, for example in the middle of a pause, so a
  // stopped clock or the fixed seed does not leak into the next test.
  void TearDown() override {
    ScreensFixture::TearDown();
    Random::SetFixedSeed(std::nullopt);
    Time::SetTimeScale(1);
  }
  // The menu settled, start pressed: the countdown runs.
  RB_AIManager* StartMatch() {
    Load("MainMenu");
    // Half a second beyond the selector's own delay, so the stored top has been put on show before
    // start is pressed.
    RunSeconds(PlayerSelector::kShowStoredTopDelay + 0.5f);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return a pointer.
    EXPECT_TRUE(Click(kStart));
    return RB_AIManager::Instance();
  }
  // Relies on the player's top being entry 0 of the list. Gives null for an empty list or a first
  // entry of another type, so callers check the result.
  static RB_Player* Player(const RB_AIManager& m) {
    return m.RB_AIs.empty() ? nullptr : dynamic_cast<RB_Player*>(m.RB_AIs[0].get());
  }
  void Swipe() {
    Vector2 middle = Input::ScreenSize() * 0.5f;
    UITest::Drag(middle, middle + Vector2(120, 0));
    RunFrames(2);
  }
  // Flips a comfort switch through the pause panel's settings, as a player would mid-match.
  void SwitchInTheMatch(const std::string& name) {
    // A failed ASSERT leaves just this helper, not the test that called it; the callers therefore
    // check the comfort setting itself before they go on.
    ASSERT_TRUE(Click("GameCanvas/TopBar/PauseButton"));
    ASSERT_TRUE(Click("GameCanvas/PausePanel/Card/SettingsButton"));
    ASSERT_TRUE(Click("GameCanvas/SettingsScreen/Card/" + name + "Row/" + name));
    ASSERT_TRUE(Click("GameCanvas/SettingsScreen/Card/CloseButton"));
    // Closing the settings leads back to the pause panel, so one more back press is needed before
    // the match runs again.
    Input::InjectBack();  // resume
    RunFrames(2);
  }
  // A rival driven hard into the player's top; how far the camera left its place meanwhile.
  float CameraTravelOnAHardHit(RB_AIManager& m) {
    RB_Player* player = Player(m);
    EXPECT_GE(m.RB_AIs.size(), 2u);
    // -1 fails both kinds of check made on the result, "greater than 0.01" and "equal to 0", so a
    // missing top cannot pass for a still camera.
    if (!player || m.RB_AIs.size() < 2) return -1;
    RB_Collision* rival = m.RB_AIs[1].get();
    // Drops the rival's scheduled calls, which could otherwise act on it while the loop below is
    // driving it.
    rival->CancelInvoke();
    Transform* camera = GameObject::FindWithTag("MainCamera")->transform();
    // Measured in local position, so a parent that moves the camera along with the match does not
    // count as travel.
    const Vector3 rest = camera->localPosition();
    // Cleared first, or a contact from earlier in the match could end the loop before the hit was
    // made.
    player->LastCollidedObject.reset();
    float most = 0;
    // Waits for this very rival, since another top may touch the player first, and gives up after
    // 240 frames.
    for (int i = 0; i < 240 && player->LastCollidedObject.get() != rival->gameObject(); ++i) {
      rival->AutoMove = false;
      Vector3 toward = player->transform()->position() - rival->transform()->position();
      toward.y = 0;
      // Aimed afresh each frame because the player's top moves too. Normalizing makes the speed 16
      // at any distance, and the zeroed y keeps the push level.
      rival->GetComponent<Rigidbody>()->SetVelocity(toward.Normalized() * 16);
      RunFrames(1);
      most = std::max(most, Vector3::Distance(camera->localPosition(), rest));
    }
    EXPECT_EQ(player->LastCollidedObject.get(), rival->gameObject()) << "never met";
    // The camera may swing furthest after the frame of contact, so the peak is followed for 20
    // more frames.
    for (int i = 0; i < 20; ++i) {
      RunFrames(1);
      most = std::max(most, Vector3::Distance(camera->localPosition(), rest));
    }
    return most;
  }
  int builds = 0;
};

TEST_F(MatchFeelTest, TheHintShowsInTheCountdownUntilThePlayerHasSteeredInAMatch) {
  RB_AIManager* m = StartMatch();
  RunFrames(2);
  EXPECT_TRUE(Shown("GameCanvas/SteerHint"));
  EXPECT_EQ(GameObject::Find("GameCanvas/SteerHint/Text")->GetComponent<Text>()->text,
            "Drag anywhere to steer your top");
  // The hand moves across while it shows.
  Transform* hand = GameObject::Find("GameCanvas/SteerHint/Hand")->transform();
  float before = hand->position().x;
  RunSeconds(0.4f);
  EXPECT_NE(hand->position().x, before);
  // Steering shows the ring where the finger went down and ends the hint for good.
  Vector2 middle = Input::ScreenSize() * 0.5f;
  // Press, move and release are injected separately, with frames between, so that the ring can be
  // checked while the finger is still down.
  Input::InjectPointer({PointerEvent::Down, 0, middle});
  RunFrames(1);
  EXPECT_TRUE(Shown("GameCanvas/SteeringRing"));
  Input::InjectPointer({PointerEvent::Move, 0, middle + Vector2(60, 0)});
  Input::InjectPointer({PointerEvent::Move, 0, middle + Vector2(120, 0)});
  RunFrames(1);
  Input::InjectPointer({PointerEvent::Up, 0, middle + Vector2(120, 0)});
  RunFrames(2);
  EXPECT_FALSE(Shown("GameCanvas/SteeringRing"));
  EXPECT_FALSE(Shown("GameCanvas/SteerHint"));
  EXPECT_TRUE(SteerHint::Learned(SteeringInput::Way::Drag));
  // The next match's countdown has no hint.
  m->LoadCurrentLevel();
  RunSeconds(4);
  StartMatch();
  RunFrames(2);
  EXPECT_FALSE(Shown("GameCanvas/SteerHint"));
}

TEST_F(MatchFeelTest, EscapeTheButtonAndLosingFocusPauseTheMatchWithItsTimeAndMusicStopped) {
  RB_AIManager* m = StartMatch();
  // Lets the match get going, so that there is music to silence and a top to hold still.
  RunSeconds(6);
  RB_Player* player = Player(*m);
  ASSERT_NE(player, nullptr);
  auto* pause = FindObjectOfType<MatchPause>();
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(TMK_SFXController::Instance());
  // Held as a Ref because it is used again after the scene has been reloaded, where it is tested
  // for null first.
  const Ref<AudioSource> music = TMK_SFXController::Instance()->BGAudioSource;
  ASSERT_TRUE(music && music->isPlaying());
  struct Way {
    const char* name;
    std::function<void()> pause;
  };
  // Each way has to lead to the same paused state, so the loop runs identical checks on them; each
  // round ends resumed, ready for the next.
  const Way ways[] = {
      {"Escape", [] { Input::InjectBack(); }},
      {"the button", [this] { Click("GameCanvas/TopBar/PauseButton"); }},
      {"focus lost", [] { Window::OnFocusChanged.Notify(false); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.pause();
    RunFrames(2);
    ASSERT_TRUE(pause->Paused());
    EXPECT_TRUE(Shown("GameCanvas/PausePanel"));
    EXPECT_FALSE(Shown("GameCanvas/TopBar/PauseButton"));
    Vector3 at = player->transform()->position();
    double time = Time::time();
    RunSeconds(1);
    // Compared exactly: frames go on running during the pause, but not even a small step may be
    // added to game time.
    EXPECT_EQ(Time::time(), time);
    EXPECT_LT(Vector3::Distance(player->transform()->position(), at), 1e-4f) << "the top drove on while paused";
    EXPECT_FALSE(music->isPlaying()) << "the music played on while paused";
    // Settings open over the panel; Escape closes them first, then resumes.
    ASSERT_TRUE(Click("GameCanvas/PausePanel/Card/SettingsButton"));
    EXPECT_TRUE(Shown("GameCanvas/SettingsScreen"));
    Input::InjectBack();
    RunFrames(2);
    // Still paused after the first back press, which shows that it closed the settings and did not
    // resume the match as well.
    EXPECT_TRUE(pause->Paused());
    Input::InjectBack();
    RunFrames(2);
    EXPECT_FALSE(pause->Paused());
    EXPECT_FALSE(Shown("GameCanvas/PausePanel"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(music->isPlaying());
  }
  // Back to the menu from the panel.
  Input::InjectBack();
  RunFrames(2);
  ASSERT_TRUE(Click("GameCanvas/PausePanel/Card/MenuButton"));
  RunSeconds(4);
  // One build from StartMatch and one from the menu button.
  EXPECT_EQ(builds, 2);
  // Leaving by the menu button does not pass through the Escape resume tested above, so the
  // restored time scale is checked for this way out too.
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(Shown(kStart));
  EXPECT_TRUE(music && music->isPlaying()) << "the menu came back silent";
}

TEST_F(MatchFeelTest, PlayAgainReloadsAndStartsTheNextMatchWithTheSameTop) {
  // Stored before the scene loads, so the selector opens on it. Top 2 is chosen because a fall
  // back to the first top would then show up as a failure.
  StoreProgress([](SaveData& d) {
    d.CurrentTop = 2;
    d.isTopUnlocked = {true, false, true, false, false};
  });
  RB_AIManager* m = StartMatch();
  RunSeconds(6);
  m->GameLose("");
  RunFrames(2);
  ASSERT_TRUE(Click(kCard + "PlayAgainButton"));
  RunSeconds(4);
  EXPECT_EQ(builds, 2);
  // Fetched anew, as the manager in m went with the old scene.
  RB_AIManager* next = RB_AIManager::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->StartLoadNextScene);
  EXPECT_TRUE(Shown("GameCanvas"));
  EXPECT_FALSE(Shown("MenuCanvas"));
  RB_Player* player = Player(*next);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->gameObject(), FindObjectOfType<PlayerSelector>()->PlayerPrefabs[2].get());
  EXPECT_EQ(FindObjectOfType<CameraFollow>()->Target.get(), player->transform());
  // Only that reload starts at once.
  next->LoadCurrentLevel();
  RunSeconds(4);
  EXPECT_TRUE(Shown(kStart));
}

TEST_F(MatchFeelTest, AKnockOutPopsUpAndOnlyAWinCelebrates) {
  RB_AIManager* m = StartMatch();
  RunSeconds(6);
  m->AddToPocket();
  RunFrames(2);
  EXPECT_TRUE(Shown("GameCanvas/KnockOutPopup"));
  EXPECT_EQ(GameObject::Find("GameCanvas/KnockOutPopup/Text")->GetComponent<Text>()->text, "KO +30");
  EXPECT_GT(GameObject::Find("GameCanvas/TopBar/KnockOuts")->transform()->localScale().x, 1.05f);
  RunSeconds(1.5f);
  EXPECT_FALSE(Shown("GameCanvas/KnockOutPopup"));
  EXPECT_FLOAT_EQ(GameObject::Find("GameCanvas/TopBar/KnockOuts")->transform()->localScale().x, 1);

  // Down to the player: the win; the coins count up to what was paid, confetti flies.
  while (m->RB_AIs.size() > 1) {
    // Taken from the back, because the player's top sits at entry 0 and has to be the one left
    // over.
    RB_Collision* rival = m->RB_AIs.back().get();
    m->RemoveFromAI(rival, false);
  }
  ASSERT_EQ(m->CurrentState, GameState::GameWin);
  RunFrames(3);
  Text* coins = m->RewardCoins.get();
  // Three frames in, the count must still be on its way up. A win pays 200 plus 30 for each
  // knock-out, so the target is at least 230.
  EXPECT_LT(std::stoi(coins->text), m->Reward);
  EXPECT_TRUE(Shown(kCard + "Confetti"));
  RunSeconds(3);
  EXPECT_EQ(coins->text, std::to_string(m->Reward));
  EXPECT_FALSE(Shown(kCard + "Confetti"));
}

TEST_F(MatchFeelTest, ALossDoesNotCelebrate) {
  RB_AIManager* m = StartMatch();
  RunSeconds(6);
  m->AddToPocket();
  m->GameLose("");
  RunFrames(3);
  // The full 30 is there after the same three frames in which a win is still counting up.
  EXPECT_EQ(m->RewardCoins->text, "30");
  EXPECT_FALSE(Shown(kCard + "Confetti"));
}

TEST_F(MatchFeelTest, AtPortraitAndLandscapeSizesEveryMenuControlIsOnScreenAndNoneOverlap) {
  const char* controls[] = {"MenuCanvas/MainMenu/SettingsButton",  "MenuCanvas/MainMenu/Title",
                            "MenuCanvas/MainMenu/PlayButton",      "MenuCanvas/MainMenu/SurvivalButton",
                            "MenuCanvas/MainMenu/FreeCoinsButton", "MenuCanvas/MainMenu/VibrateButton",
                            "MenuCanvas/MainMenu/ExitButton",      "MenuCanvas/ArenaMenu"};
  for (Vector2 size :
       {Vector2{540, 960}, Vector2{960, 540}, Vector2{1280, 600}, Vector2{1000, 1000}, Vector2{1200, 1000}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    // Set before the load, so the scene is laid out for this size from the start.
    Input::SetScreenSize(size);
    Load("MainMenu");
    RunFrames(2);
    std::vector<Rect> placed;
    for (const char* path : controls) {
      GameObject* control = GameObject::Find(path);
      ASSERT_NE(control, nullptr) << path;
      Rect r = RectTransform::ScreenRectOf(control->transform());
      EXPECT_GE(r.x, 0) << path;
      EXPECT_GE(r.y, 0) << path;
      EXPECT_LE(r.x + r.width, size.x + 0.5f) << path;
      EXPECT_LE(r.y + r.height, size.y + 0.5f) << path;
      // Compares with the controls placed before, so each pair is tested once. Index i fits both
      // lists because the ASSERT above ends the test at a missing control and leaves no gap.
      for (std::size_t i = 0; i < placed.size(); ++i) {
        const Rect& o = placed[i];
        // Two rectangles are apart if one lies wholly beyond the other on either axis. Shared
        // edges are allowed: a box from x 100 to 300 and one starting at 300 give 300 >= 300, so
        // they do not overlap.
        bool apart = r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height || o.y >= r.y + r.height;
        EXPECT_TRUE(apart) << path << " overlaps " << controls[i];
      }
      placed.push_back(r);
    }
  }
}

// Needs no scene, since the placement is worked out from the arguments alone. Screen y grows
// downwards here, and angles turn anticlockwise from 0 for up, so left is 90 and right is -90.
TEST(RivalArrowsTest, PointsFromTheBorderTowardsRivalsOffScreen) {
  const Vector2 screen{540, 960};
  struct Case {
    Vector2 at;
    bool behind;
    std::optional<float> angle;  // nothing: on screen, no arrow
  };
  const Case cases[] = {
      {{270, 480}, false, std::nullopt}, {{10, 950}, false, std::nullopt}, {{270, -400}, false, 0},  // above: points up
      {{900, 480}, false, -90},                                                                      // right
      {{-300, 480}, false, 90},                                                                      // left
      {{270, 2000}, false, 180},                                                                     // below
      {{270, 200}, true, 180},  // behind the camera, seen above the middle: really below
  };
  for (const Case& c : cases) {
    auto place = RivalArrows::Place(c.at, c.behind, screen);
    ASSERT_EQ(place.has_value(), c.angle.has_value()) << c.at.x << "," << c.at.y;
    if (!place) continue;
    // Compares directions, not raw numbers: 270 against -90 differs by 360, whose remainder is 0,
    // so both count as pointing right.
    EXPECT_NEAR(std::remainder(place->angle - *c.angle, 360.0f), 0, 1) << c.at.x << "," << c.at.y;
    // On the border band, inside the screen.
    float fromEdge = std::min({place->anchor.x, 1 - place->anchor.x, place->anchor.y, 1 - place->anchor.y});
    EXPECT_NEAR(fromEdge, RivalArrows::kInset, 1e-4f);
  }
}

}  // namespace

namespace {

// Camera shake turned off mid-match: a hard hit leaves the camera where it was, while the
// same hit shook it before.
TEST_F(MatchFeelTest, WithCameraShakeOffAHardHitLeavesTheCameraStill) {
  RB_AIManager* m = StartMatch();
  RunSeconds(6);
  // Without this component the camera would stay still for the wrong reason and the last check
  // would prove nothing.
  ASSERT_NE(GameObject::FindWithTag("MainCamera")->GetComponent<CameraShake>(), nullptr);
  EXPECT_GT(CameraTravelOnAHardHit(*m), 0.01f) << "the hit should shake the camera while shake is on";
  // Gives the first shake time to die away, because the next call takes the camera's place at that
  // moment as its rest.
  RunSeconds(1);
  SwitchInTheMatch("CameraShakeToggle");
  ASSERT_FALSE(ComfortSettings::CameraShake());
  EXPECT_EQ(CameraTravelOnAHardHit(*m), 0);
}

// The ring turned off: pressing and dragging steers as before, with no ring drawn.
TEST_F(MatchFeelTest, WithTheSteeringRingOffTheTopStillSteersWithoutARing) {
  RB_AIManager* m = StartMatch();
  RunSeconds(6);
  SwitchInTheMatch("SteeringRingToggle");
  ASSERT_FALSE(ComfortSettings::SteeringRing());
  RB_Player* player = Player(*m);
  ASSERT_NE(player, nullptr);
  const Vector3 before = player->transform()->forward();
  Vector2 middle = Input::ScreenSize() * 0.5f;
  Input::InjectPointer({PointerEvent::Down, 0, middle});
  RunFrames(1);
  EXPECT_FALSE(Shown("GameCanvas/SteeringRing"));
  Input::InjectPointer({PointerEvent::Move, 0, middle + Vector2(60, 40)});
  Input::InjectPointer({PointerEvent::Move, 0, middle + Vector2(120, 80)});
  RunFrames(1);
  EXPECT_FALSE(Shown("GameCanvas/SteeringRing"));
  // Both are unit vectors, so a distance of 0.05 is a turn of roughly 3 degrees, enough to show
  // that the drag had an effect.
  EXPECT_GT(Vector3::Distance(before, player->transform()->forward()), 0.05f) << "the drag no longer steers";
  Input::InjectPointer({PointerEvent::Up, 0, middle + Vector2(120, 80)});
  RunFrames(2);
}

// Reduced motion: the knock-out puff and the win confetti last a shorter while.
TEST_F(MatchFeelTest, ReducedMotionShortensTheKnockOutPuffAndTheConfetti) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "full");
    // Reduced motion has no switch of its own here: turning camera shake off is what shortens the
    // effects. It is set before the match so that both the puff and the confetti see it.
    ComfortSettings::SetCameraShake(!reduced);
    RB_AIManager* m = StartMatch();
    RunSeconds(6);
    // A rival pushed into a pocket raises that pocket's puff.
    RB_Collision* rival = m->RB_AIs.back().get();
    std::vector<GameObject*> pockets = GameObject::FindGameObjectsWithTag("Out");
    ASSERT_FALSE(pockets.empty());
    GameObject* pocket = pockets.front();
    // A knocked-out top is destroyed after a while, so the loop watches it through a Ref, which
    // then tests false, instead of the raw pointer.
    Ref<RB_Collision> faller(rival);
    rival->CancelInvoke();
    // Turning kinematic marks the moment the pocket has caught the top. The loop stops there, so
    // the push does not fight the sinking.
    for (int i = 0; i < 300 && faller && !faller->GetComponent<Rigidbody>()->isKinematic(); ++i) {
      faller->AutoMove = false;
      Vector3 toward = pocket->transform()->position() - faller->transform()->position();
      toward.y = 0;
      faller->GetComponent<Rigidbody>()->SetVelocity(toward.Normalized() * 10);
      RunFrames(1);
    }
    auto* puff = pocket->GetComponent<ParticleBurst>();
    ASSERT_NE(puff, nullptr);
    EXPECT_FLOAT_EQ(puff->lifetime, reduced ? RB_Collision::kPuffSeconds * ComfortSettings::kReducedMotionShare
                                            : RB_Collision::kPuffSeconds);
    while (m->RB_AIs.size() > 1) m->RemoveFromAI(m->RB_AIs.back().get(), false);
    ASSERT_EQ(m->CurrentState, GameState::GameWin);
    RunFrames(3);
    ASSERT_TRUE(Shown(kCard + "Confetti"));
    // Just past the shortened time: the reduced confetti must be gone while the full one is still
    // flying. The wait after it covers a whole full length, by which time both have ended.
    RunSeconds(WinCelebration::kConfettiSeconds * ComfortSettings::kReducedMotionShare + 0.2f);
    EXPECT_EQ(Shown(kCard + "Confetti"), !reduced);
    RunSeconds(WinCelebration::kConfettiSeconds);
    EXPECT_FALSE(Shown(kCard + "Confetti"));
    m->LoadCurrentLevel();
    // Lets the reload finish before the next round starts a match of its own.
    RunSeconds(4);
  }
}

}  // namespace
