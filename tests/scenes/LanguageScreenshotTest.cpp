// The screens in each language, in a real window held tall and wide: the main menu, its
// settings, a level and the arena's match, each drawn with the chosen language's type.
#include <gtest/gtest.h>

#include <string>

#include <SDL.h>

#include "arena/RB_AIManager.h"
#include "core/GameManager.h"
#include "core/Language.h"
#include "platform/device/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITest.h"
#include "scenes/Scenes.h"
#include "scenes/UiStyle.h"
#include "tests/render/WindowFixture.h"
#include "tests/support/CaseName.h"

namespace {

// One run of the test. The test library finds PrintTo by argument lookup and prints the case's
// name in its messages instead of the raw bytes of the struct.
struct ShotCase {
  std::string name;
  Language language;
  Vector2 size;
  friend void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }
};

// The window comes from WindowFixture, so the parameter is mixed in with WithParamInterface, which
// adds GetParam() without bringing a second test base class.
class LanguageScreenshotTest : public WindowFixture, public ::testing::WithParamInterface<ShotCase> {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // A fatal failure or a skip in the base SetUp returns only from that function, so this one
    // still runs and has to allow for a missing renderer.
    if (renderer) renderer->CaptureFrames(true);
    RegisterScenes();
    LanguageSetting::Set(GetParam().language);
    SDL_Window* sdl = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdl, nullptr);
    const Vector2 size = GetParam().size;
    SDL_SetWindowSize(sdl, static_cast<int>(size.x), static_cast<int>(size.y));
    // The window system may apply the new size some time after the request. Up to 60 rounds each
    // wait 5 ms and run one frame, about 0.3 s of waiting in all, and the loop ends early once the
    // reported size matches.
    for (int i = 0; i < 60 && Input::ScreenSize() != size; ++i) {
      SDL_Delay(5);
      RunFrames(1);
    }
    ASSERT_EQ(Input::ScreenSize(), size) << "the X server's screen is too small for this window";
  }
  // Writes the frame as Language-<language>-<screen>-<width>x<height>.png.
  const PixelImage& Shot(const std::string& screen) {
    // This refers to the renderer's own image, so the test measures each shot before it runs
    // further frames.
    const PixelImage& frame = renderer->lastFrame();
    const ShotCase& c = GetParam();
    frame.WritePng(std::string(SCENES_TEST_OUTPUT) + "/Language-" + (c.language == Language::Chinese ? "zh" : "en") +
                   "-" + screen + "-" + std::to_string(static_cast<int>(c.size.x)) + "x" +
                   std::to_string(static_cast<int>(c.size.y)) + ".png");
    // An empty or half-drawn screen has few colours, so more than 60 different ones is taken as a
    // sign that the screen was really drawn.
    EXPECT_GT(DistinctColours(frame), 60) << screen;
    return frame;
  }
  static std::string TextOf(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    // A missing object gives a text such as "(no MenuCanvas/MainMenu/Title)", so the comparison
    // fails with the path in its message instead of following a null pointer.
    return go ? go->GetComponent<Text>()->text : "(no " + path + ")";
  }
  bool Chinese() const { return GetParam().language == Language::Chinese; }
};

TEST_P(LanguageScreenshotTest, TheMenuItsSettingsALevelAndAMatch) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
  RunSeconds(1);
  const PixelImage& menu = Shot("MainMenu");
  EXPECT_EQ(TextOf("MenuCanvas/MainMenu/Title"), Chinese() ? "旋转陀螺" : "SPIN TOPS");
  EXPECT_GT(InkIn(menu, "MenuCanvas/MainMenu/Subtitle", UiStyle::Palette::Accent), 100) << "the subtitle is drawn";

  ASSERT_TRUE(UITest::Click("MenuCanvas/MainMenu/SettingsButton"));
  RunSeconds(0.6f);
  const PixelImage& settings = Shot("Settings");
  EXPECT_EQ(TextOf("MenuCanvas/MainMenu/SettingsScreen/Card/LanguageRow/Label"), Chinese() ? "语言" : "LANGUAGE");
  EXPECT_GT(InkIn(settings, "MenuCanvas/MainMenu/SettingsScreen/Card/LanguageRow/Label", UiStyle::Palette::Ink), 50);
  ASSERT_TRUE(UITest::Click("MenuCanvas/MainMenu/SettingsScreen/Card/CloseButton"));
  RunFrames(2);

  // The match: its countdown with the join lines, then its knock-out counters in play.
  ASSERT_TRUE(UITest::Click("MenuCanvas/ArenaMenu/StartButton"));
  RunSeconds(1.6f);
  Shot("ArenaCountdown");
  RB_AIManager* m = RB_AIManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_NE(m->LogText->text.find(Chinese() ? "加入" : "joins"), std::string::npos) << m->LogText->text;
  RunSeconds(5);
  Shot("ArenaHud");

  // The level is loaded directly, without the menu's play button, so the session values are set by
  // hand, and before the load so that the scene starts with them.
  GameManager::Instance().CurrentGameMode = GameMode::LevelMode;
  GameManager::Instance().SessionStartScene = Scenes::MainMenu;
  ASSERT_TRUE(SceneManager::LoadSceneNow("GamePlay"));
  RunSeconds(0.6f);
  Shot("LevelBrief");
  EXPECT_EQ(TextOf("GamePlayCanvas/LevelBrief/Card/Heading"), Chinese() ? "任务简介" : "MISSION");
  ASSERT_TRUE(UITest::Click("GamePlayCanvas/LevelBrief/Card/CloseBriefButton"));
  RunSeconds(2.5f);
  Shot("Level");
}

// Two languages times two window shapes give four cases, with names such as "Chinese at 540 by
// 960".
std::vector<ShotCase> ShotCases() {
  std::vector<ShotCase> cases;
  for (Language language : {Language::English, Language::Chinese}) {
    for (Vector2 size : {Vector2{540, 960}, Vector2{960, 540}}) {
      cases.push_back({std::string(language == Language::Chinese ? "Chinese" : "English") + " at " +
                           std::to_string(static_cast<int>(size.x)) + " by " + std::to_string(static_cast<int>(size.y)),
                       language, size});
    }
  }
  return cases;
}
INSTANTIATE_TEST_SUITE_P(Cases, LanguageScreenshotTest, ::testing::ValuesIn(ShotCases()), CaseName());

}  // namespace
