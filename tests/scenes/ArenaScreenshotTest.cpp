// A match of the real MainMenu scene in a real window (scripts/test.sh runs the tests under
// Xvfb): the countdown with its coloured join log, the table with its tops in mid-match,
// and the loss card once the player's top has fallen into a hole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "arena/RB_AIManager.h"
#include "arena/RB_Collision.h"
#include "arena/RB_Player.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITest.h"
#include "scenes/Scenes.h"
#include "scenes/UiStyle.h"
#include "tests/render/WindowFixture.h"

namespace {

// The blue rings of the first (free) table skin, lit: clearly more blue than red.
bool TableBlue(Color c) { return c.b > 0.45f && c.b > c.r + 0.25f && c.b > c.g + 0.1f; }

class ArenaScreenshotTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (renderer) renderer->CaptureFrames(true);
    Random::SetFixedSeed(3u);
    RegisterScenes();
    // Other tests' windows on the same X server take the focus at any moment, and a match
    // pauses when its window loses it: the window events are kept from this window.
    SDL_SetEventFilter([](void*, SDL_Event* e) { return e->type == SDL_WINDOWEVENT ? 0 : 1; }, nullptr);
  }
  void TearDown() override {
    SDL_SetEventFilter(nullptr, nullptr);
    WindowFixture::TearDown();
  }

  const PixelImage& Frame(const std::string& file) {
    const PixelImage& frame = renderer->lastFrame();
    frame.WritePng(std::string(SCENES_TEST_OUTPUT) + "/" + file);
    return frame;
  }

  // Colours, coarsely bucketed, in the square of half-size `half` around (x, y).
  static int Shades(const PixelImage& frame, int x, int y, int half) {
    std::set<std::tuple<int, int, int>> colours;
    for (int py = y - half; py <= y + half; ++py) {
      for (int px = x - half; px <= x + half; ++px) {
        Color c = frame.Get(px, py);
        colours.insert({static_cast<int>(c.r * 5), static_cast<int>(c.g * 5), static_cast<int>(c.b * 5)});
      }
    }
    return static_cast<int>(colours.size());
  }

  static float Share(const PixelImage& frame, bool (*test)(Color)) {
    int hits = 0, all = 0;
    for (int y = 0; y < frame.height(); y += 2) {
      for (int x = 0; x < frame.width(); x += 2, ++all) hits += test(frame.Get(x, y)) ? 1 : 0;
    }
    return static_cast<float>(hits) / static_cast<float>(all);
  }
};

TEST_F(ArenaScreenshotTest, AMatchShowsItsCountdownTableTopsAndResult) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
  RunSeconds(2);  // the selectors show the stored top and table
  ASSERT_TRUE(UITest::Click("MenuCanvas/ArenaMenu/StartButton"));
  RB_AIManager* manager = RB_AIManager::Instance();
  ASSERT_NE(manager, nullptr);

  // Countdown: "2" in gold, a join line with its name in red and the rest in white.
  RunSeconds(1.6f);
  ASSERT_EQ(manager->CountDown->text, "2");
  const PixelImage& countdown = Frame("ArenaCountdown.png");
  EXPECT_GT(InkIn(countdown, "GameCanvas/Counter/CountDown", UiStyle::Palette::Gold), 200);
  ASSERT_NE(manager->LogText->text.find("joins"), std::string::npos);
  EXPECT_GT(InkIn(countdown, "GameCanvas/Log/LogText", {1, 0, 0}, 0.2f), 40);
  EXPECT_GT(InkIn(countdown, "GameCanvas/Log/LogText", {1, 1, 1}, 0.1f), 40);

  // Mid-match: every top released and driving over the blue table.
  RunSeconds(5.5f);
  ASSERT_EQ(manager->CurrentState, GameState::None) << "the match was decided before the screenshot";
  const PixelImage& mid = Frame("ArenaMidMatch.png");
  EXPECT_GT(DistinctColours(mid), 60);
  EXPECT_GT(Share(mid, TableBlue), 0.25f);
  EXPECT_GT(InkIn(mid, "GameCanvas/TopBar/TopsLeft/BallsLeft", UiStyle::Palette::Ink), 60);
  // Each top in view stands out from the table: where the table alone shows two shades of
  // its rings, a top brings its body, cap pattern, rim and gun.
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_LE(Shades(mid, mid.width() / 2, mid.height() - 60, 10), 4);
  int seen = 0;
  for (const Ref<RB_Collision>& top : manager->RB_AIs) {
    if (!top) continue;
    Vector3 at = camera->WorldToScreenPoint(top->transform()->position());
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (at.z <= 0 || x < 16 || y < 180 || x >= mid.width() - 16 || y >= mid.height() - 16) continue;
    ++seen;
    EXPECT_GE(Shades(mid, x, y, 10), 6) << top->gameObject()->name() << " is not drawn at " << x << "," << y;
  }
  EXPECT_GE(seen, 2);

  // The player's top dropped into a hole: the loss card over the dimmed table.
  RB_Player* player = nullptr;
  for (const Ref<RB_Collision>& top : manager->RB_AIs) {
    if (auto* p = dynamic_cast<RB_Player*>(top.get())) player = p;
  }
  ASSERT_NE(player, nullptr);
  GameObject* hole = GameObject::Find("HolePocket0");
  ASSERT_NE(hole, nullptr);
  player->m_Rigidbody->SetVelocity(Vector3::zero());
  player->transform()->SetPosition(hole->transform()->position() + Vector3(0, 0.5f, 0));
  RunSeconds(1);
  ASSERT_EQ(manager->CurrentState, GameState::GameLoose);
  const PixelImage& result = Frame("ArenaResult.png");
  EXPECT_GT(DistinctColours(result), 40);
  EXPECT_GT(InkIn(result, "GameCanvas/GameComplete/Card/Loose/Title", {1.0f, 0.42f, 0.45f}), 200);
  EXPECT_GT(InkIn(result, "GameCanvas/GameComplete/Card/BackButton", UiStyle::Palette::Ink), 100);
  EXPECT_EQ(InkIn(result, "GameCanvas/GameComplete/Card/Win/Title", UiStyle::Palette::Gold), 0);
}

// The menu walked with the keys: the focused button is drawn in the focus colour, and a tap
// puts the focus away again.
TEST_F(ArenaScreenshotTest, TheButtonWalkedToWithTheKeysIsDrawnAsFocused) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
  RunFrames(30);
  const std::string start = "MenuCanvas/ArenaMenu/StartButton";
  const PixelImage plain = Frame("MenuUnfocused.png");
  Input::Inject(KeyEvent{GameKey::Down, true, InputDevice::Keyboard});
  Input::Inject(KeyEvent{GameKey::Down, false, InputDevice::Keyboard});
  RunFrames(3);
  const PixelImage& focused = Frame("MenuFocused.png");
  // The start button is the menu's main button: the first arrow lands on it.
  const Rect r = RectTransform::ScreenRectOf(GameObject::Find(start)->transform());
  int changed = 0, outside = 0;
  for (int y = 0; y < focused.height(); y += 2) {
    for (int x = 0; x < focused.width(); x += 2) {
      const Color a = plain.Get(x, y), b = focused.Get(x, y);
      if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.12f) continue;
      (r.Contains({static_cast<float>(x), static_cast<float>(y)}) ? changed : outside) += 1;
    }
  }
  EXPECT_GT(changed, 300) << "the start button changes colour";
  EXPECT_LT(outside, changed / 4) << "and little else does";
}

}  // namespace
