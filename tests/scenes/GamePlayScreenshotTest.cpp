// The kit game in a real window (scripts/test.sh runs the tests under Xvfb): the first
// level's brief, its tutorial, the running level with its timer and objective, and the
// rewards of a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "kit/TMK_GameController.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITest.h"
#include "scenes/ArenaArt.h"
#include "scenes/Scenes.h"
#include "scenes/UiStyle.h"
#include "tests/render/WindowFixture.h"
#include "trials/GhostRun.h"
#include "trials/KitGhost.h"
#include "trials/KitObjectives.h"

namespace {

// Every object path in this test starts at the game's canvas, so the screen names below are
// relative to it.
const std::string kGame = "GamePlayCanvas/";
namespace Palette = UiStyle::Palette;

class GamePlayScreenshotTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // The base set-up can end without a renderer, hence the check. Capture goes on before any
    // scene runs, because Frame() reads the renderer's last frame.
    if (renderer) renderer->CaptureFrames(true);
    RegisterScenes();
  }
  // Hands back a reference, not a copy, so a test measures the picture before it runs further
  // frames.
  const PixelImage& Frame(const std::string& file) {
    const PixelImage& frame = renderer->lastFrame();
    frame.WritePng(std::string(SCENES_TEST_OUTPUT) + "/" + file);
    return frame;
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The three frames let the
  // game react before the next look.
  void Press(const std::string& path) {
    ASSERT_TRUE(UITest::Click(path)) << path;
    RunFrames(3);
  }
  // Counts time in frames at 60 a second: 2 seconds is at most 120 frames. The search comes before
  // each frame, so an object already there costs none, and the last search catches one that
  // appeared in the final frame.
  bool RunUntilShown(const std::string& path, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !GameObject::Find(path); ++i) RunFrames(1);
    return GameObject::Find(path) != nullptr;
  }
};

TEST_F(GamePlayScreenshotTest, BriefTutorialRunningLevelAndRewards) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("GamePlay"));
  RunFrames(20);
  const PixelImage& brief = Frame("GamePlayBrief.png");
  // The picture checks are lower bounds rather than an exact comparison, so small drawing
  // differences pass while missing text fails.
  EXPECT_GT(DistinctColours(brief), 60);
  EXPECT_GT(InkIn(brief, kGame + "LevelBrief/Card/LevelName", Palette::Accent), 150);
  EXPECT_GT(InkIn(brief, kGame + "LevelBrief/Card/BriefingText", Palette::Ink), 600);

  Press(kGame + "LevelBrief/Card/CloseBriefButton");
  ASSERT_TRUE(RunUntilShown(kGame + "TutorialPanel/Instruction1", 2));
  RunFrames(3);
  const PixelImage& tutorial = Frame("GamePlayTutorial.png");
  EXPECT_GT(InkIn(tutorial, kGame + "TutorialPanel/Instruction1/Text", Palette::Ink), 600);
  // The steering hint, lifted over the dimmed screen, keeps its light label.
  EXPECT_GT(InkIn(tutorial, kGame + "TutorialPanel/SteerHint/HintText", Palette::InkSoft, 0.1f), 100);
  for (int i = 1; i <= 3; ++i) {
    const std::string instruction = kGame + "TutorialPanel/Instruction" + std::to_string(i);
    // The first instruction is already up and returns at once; the later ones are waited for after
    // the OK on the one before.
    ASSERT_TRUE(RunUntilShown(instruction, 2));
    Press(instruction + "/OkButton");
  }

  RunFrames(30);
  const PixelImage& running = Frame("GamePlayRunning.png");
  EXPECT_GT(DistinctColours(running), 60);
  EXPECT_GT(InkIn(running, kGame + "Hud/GameTimer/TimerText", Palette::Ink), 300);
  EXPECT_GT(InkIn(running, kGame + "Hud/ObjectivePanel/ObjectiveText", Palette::Ink), 300);
  EXPECT_GT(InkIn(running, kGame + "Hud/SteerHint", Palette::Accent, 0.15f), 100);  // its hand icon

  // The gates done: the win's card with its coins.
  auto* controller = GameObject::FindWithTag("GameController")->GetComponent<TMK_GameController>();
  while (!controller->IsDecided()) GameManager::Instance().ObjectiveComplete();
  // The loop above decides the game without running a frame, so the panel gets up to 180 frames to
  // appear.
  ASSERT_TRUE(RunUntilShown(kGame + "RewardsPanel", 3));
  RunFrames(40);
  const PixelImage& rewards = Frame("GamePlayRewards.png");
  EXPECT_GT(InkIn(rewards, kGame + "RewardsPanel/Reward0", Palette::Gold), 300);
  EXPECT_GT(InkIn(rewards, kGame + "LevelComplete/Card/Title", Palette::Gold), 300);
}

// Level 2's stars on its sunny table, and the arrow to the nearest one: each in its own
// colour, far from the table's, the arrow outlined in dark.
TEST_F(GamePlayScreenshotTest, TheObjectiveArrowAndTheStarsStandOutFromTheTable) {
  GameManager::Instance().InitializeGame();
  GameManager::Instance().SessionStartScene = Scenes::LevelSelection;
  GameManager::Instance().CurrentLevel = 2;
  ASSERT_TRUE(SceneManager::LoadSceneNow("GamePlay"));
  RunFrames(5);
  Press(kGame + "LevelBrief/Card/CloseBriefButton");
  RunFrames(10);
  const PixelImage& frame = Frame("GamePlayStarsAndArrow.png");
  GameObject* arrow = GameObject::Find("ObjectiveArrow");
  ASSERT_NE(arrow, nullptr);
  for (const char* part : {"Shaft", "Head", "ShaftOutline", "HeadOutline"})
    EXPECT_NE(arrow->transform()->Find(part), nullptr) << part;
  // Around the arrow on screen: its fill and its outline are both drawn.
  const Vector3 at =
      Camera::main()->WorldToScreenPoint(arrow->transform()->position() + arrow->transform()->forward() * 0.5f);
  int fill = 0, outline = 0;
  for (int y = static_cast<int>(at.y) - 30; y < static_cast<int>(at.y) + 30; ++y) {
    for (int x = static_cast<int>(at.x) - 30; x < static_cast<int>(at.x) + 30; ++x) {
      if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) continue;
      const Color c = frame.Get(x, y);
      if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++fill;
      if (c.r < 0.15f && c.g < 0.15f && c.b < 0.2f) ++outline;
    }
  }
  EXPECT_GT(fill, 40);
  EXPECT_GT(outline, 40);
  // The stars, in their colour, which is found on the screen where they are and nowhere else.
  std::vector<Vector3> stars;
  for (CollectibleItem* item : World::Get().FindObjectsOfType<CollectibleItem>()) {
    stars.push_back(Camera::main()->WorldToScreenPoint(item->transform()->position()));
  }
  ASSERT_FALSE(stars.empty());
  int onStars = 0, elsewhere = 0;
  const Color star = ArenaArt::kStarColour;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const Color c = frame.Get(x, y);
      if (std::fabs(c.r - star.r) > 0.25f || std::fabs(c.g - star.g) > 0.25f || std::fabs(c.b - star.b) > 0.25f)
        continue;
      const bool near = std::any_of(stars.begin(), stars.end(), [&](const Vector3& s) {
        return std::fabs(s.x - x) < 40 && std::fabs(s.y - y) < 50;
      });
      ++(near ? onStars : elsewhere);
    }
  }
  EXPECT_GT(onStars, 100);
  EXPECT_LT(elsewhere, 20);
}

// A level played again beside its best win: the see-through ghost top a little ahead of the
// player's, and the time against the best under the objective once the tutorial is done.
TEST_F(GamePlayScreenshotTest, TheGhostOfTheBestWinDrivesAlongside) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("GamePlay"));
  RunFrames(3);
  TMK_GameController* c = FindObjectOfType<TMK_GameController>();
  ASSERT_TRUE(c && c->MainPlayer);
  const Vector3 start = c->MainPlayer->transform()->position();
  GhostRun best;
  best.gameVersion = DeviceInfo::ApplicationVersion();
  best.seconds = 20;
  best.objectiveTimes = {0.2f, 9, 20};
  best.path = {{0, start.x + 1.6f, start.z + 1.2f, 20}, {30, start.x + 1.6f, start.z + 1.2f, 20}};
  ASSERT_TRUE(best.Store(1));
  ASSERT_TRUE(SceneManager::LoadSceneNow("GamePlay"));
  RunFrames(20);
  Press(kGame + "LevelBrief/Card/CloseBriefButton");
  for (int i = 1; i <= 3; ++i) {
    const std::string instruction = kGame + "TutorialPanel/Instruction" + std::to_string(i);
    ASSERT_TRUE(RunUntilShown(instruction, 2));
    Press(instruction + "/OkButton");
  }
  RunFrames(10);
  ASSERT_TRUE(GameObject::Find(kGame + "GhostSplit"));
  const PixelImage withGhost = Frame("GamePlayGhost.png");
  EXPECT_GT(InkIn(withGhost, kGame + "GhostSplit", {1, 0.5f, 0.45f}), 150) << "behind the best: in red";
  // Switched off, the same moment has no ghost: the picture differs where it stood.
  KitGhost::SetShown(false);
  RunFrames(1);
  const PixelImage& without = Frame("GamePlayGhostOff.png");
  int changed = 0;
  for (int y = 0; y < without.height(); y += 2) {
    for (int x = 0; x < without.width(); x += 2) {
      Color a = withGhost.Get(x, y), b = without.Get(x, y);
      if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.15f) ++changed;
    }
  }
  EXPECT_GT(changed, 200) << "the ghost top is drawn";
}

}  // namespace
