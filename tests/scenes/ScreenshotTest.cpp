// Each screen in a real window (scripts/test.sh runs the tests under Xvfb) through the real
// renderer: the frame is not blank and its Chinese line is drawn as real glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>

#include "core/ComfortSettings.h"
#include "core/GameManager.h"
#include "core/Language.h"
#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "kit/TMK_StoreManager.h"
#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITest.h"
#include "scenes/Scenes.h"
#include "scenes/UiStyle.h"
#include "tests/render/WindowFixture.h"

namespace {

// The tests here share one path: load a scene, run enough frames for it to settle, then take the
// renderer's last frame and examine its pixels. Objects are found by path and their screen
// rectangles serve directly as pixel areas of that frame, so layout, text and drawing are checked
// together. Interaction goes through UITest::Click, and frames have to run after it before the
// picture can show the result. Each test also writes its frames as PNG files under
// SCENES_TEST_OUTPUT, to be looked at by eye.
class ScreenshotTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // Capture is switched on before any scene runs, because the tests read their pixels from
    // lastFrame(). The guard covers a fixture set-up that left no renderer.
    if (renderer) renderer->CaptureFrames(true);
    RegisterScenes();
  }

  // Widths of the runs of columns inside `r` that hold pixels of the label's colour.
  static std::vector<int> InkRuns(const PixelImage& frame, const Rect& r, Color ink) {
    std::vector<int> runs;
    int run = 0;
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width) && x < frame.width(); ++x) {
      bool inked = false;
      for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height) && y < frame.height() && !inked; ++y) {
        // A rectangle may begin left of or above the frame; those pixels are skipped, while the
        // loop conditions stop at the right and bottom edges.
        if (x < 0 || y < 0) continue;
        Color c = frame.Get(x, y);
        // Each channel must lie within 0.12 of the ink, so an ink channel of 0.5 accepts roughly
        // 0.38 to 0.62. Soft glyph edges that blend further into the background are left out.
        inked = std::fabs(c.r - ink.r) < 0.12f && std::fabs(c.g - ink.g) < 0.12f && std::fabs(c.b - ink.b) < 0.12f;
      }
      if (inked) {
        ++run;
      } else if (run > 0) {
        runs.push_back(run);
        run = 0;
      }
    }
    // A run that reaches the last column has no blank column after it to close it, so it is stored
    // here.
    if (run > 0) runs.push_back(run);
    return runs;
  }
};

TEST_F(ScreenshotTest, EveryScreenDrawsAFullFrameWithRealChineseGlyphs) {
  // The language is chosen before the first scene loads, so that each screen starts up in Chinese.
  LanguageSetting::Set(Language::Chinese);
  struct Case {
    const char* scene;
    const char* chineseLabel;  // drawn in the accent colour
    int frames;
  };
  // The frame counts have to stay short for the splash, which moves on to the menu by itself; its
  // subtitle must still exist when it is looked up.
  const Case cases[] = {
      {"SplashScreen", "SplashCanvas/Subtitle", 20},
      {"LoadingScreen", "LoadingCanvas/Subtitle", 20},
      {"MainMenu", "MenuCanvas/MainMenu/Subtitle", 20},
      {"LevelSelection", "LevelCanvas/LevelSelection/Subtitle", 20},
      {"PlayerSelection", "PlayerCanvas/PlayerSelection/Subtitle", 20},
      {"GamePlay", "GamePlayCanvas/LevelBrief/Card/LevelName", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    GameManager::Instance().NextSceneToLoad = Scenes::MainMenu;
    ASSERT_TRUE(SceneManager::LoadSceneNow(c.scene));
    RunFrames(c.frames);
    const PixelImage& frame = renderer->lastFrame();
    // Label rectangles are used as pixel positions in the frame, which only works while the frame
    // is as wide as the window.
    ASSERT_EQ(frame.width(), window->Width());
    EXPECT_GT(DistinctColours(frame), 60);

    GameObject* label = GameObject::Find(c.chineseLabel);
    ASSERT_NE(label, nullptr);
    std::vector<int> runs = InkRuns(frame, RectTransform::ScreenRectOf(label->transform()), UiStyle::Palette::Accent);
    // Several glyphs were drawn, and they are not all the same box: missing glyphs would
    // come out as a row of identical rectangles.
    ASSERT_GE(runs.size(), 3u);
    // Runs of {18, 18, 18} fail here and {18, 7, 16} pass. The size check before it also keeps
    // min_element and max_element from being dereferenced on an empty list.
    EXPECT_NE(*std::min_element(runs.begin(), runs.end()), *std::max_element(runs.begin(), runs.end()));
    frame.WritePng(std::string(SCENES_TEST_OUTPUT) + "/" + c.scene + ".png");
  }
}

TEST_F(ScreenshotTest, DesktopAdvertCoversTheMenuWithItsCountdown) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
  RunFrames(3);
  ASSERT_TRUE(UITest::Click("MenuCanvas/MainMenu/FreeCoinsButton"));
  RunFrames(40);
  const PixelImage& frame = renderer->lastFrame();
  // Written ahead of the checks, so a failing run still leaves its picture behind.
  frame.WritePng(std::string(SCENES_TEST_OUTPUT) + "/Advert.png");
  GameObject* caption = GameObject::Find("AdvertOverlay/Caption");
  ASSERT_NE(caption, nullptr);
  std::vector<int> runs = InkRuns(frame, RectTransform::ScreenRectOf(caption->transform()), UiStyle::Palette::Accent);
  ASSERT_GE(runs.size(), 3u);
  EXPECT_NE(*std::min_element(runs.begin(), runs.end()), *std::max_element(runs.begin(), runs.end()));
  EXPECT_GT(DistinctColours(frame), 60);
}

TEST_F(ScreenshotTest, TheMonetizationDemoShowsItsLogAndTheConsentPanelReadably) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("PWDemo"));
  RunFrames(3);
  ASSERT_TRUE(UITest::Click("PWDemoCanvas/Buttons/InitializeButton"));
  RunFrames(10);
  // The frame is bound by reference, so everything wanted from this picture is read before the
  // next click and RunFrames.
  const PixelImage& demo = renderer->lastFrame();
  demo.WritePng(std::string(SCENES_TEST_OUTPUT) + "/PWDemo.png");
  EXPECT_GT(DistinctColours(demo), 60);
  // The package's lines are drawn in their own cyan in the log panel.
  GameObject* lines = GameObject::Find("PWDemoCanvas/LogPanel/Lines");
  ASSERT_NE(lines, nullptr);
  // Columns are scanned over the panel's full height, so text on one line can fill the gaps of
  // another. Ten separate runs must remain even so.
  EXPECT_GE(InkRuns(demo, RectTransform::ScreenRectOf(lines->transform()), Color{0.5f, 0.91f, 1.0f}).size(), 10u);

  ASSERT_TRUE(UITest::Click("PWDemoCanvas/Buttons/PrivacyButton"));
  RunFrames(10);
  const PixelImage& panel = renderer->lastFrame();
  panel.WritePng(std::string(SCENES_TEST_OUTPUT) + "/ConsentPanel.png");
  // Accept and decline are drawn alike: neither answer is pushed on the player.
  const std::string card = "ConsentPanel/Screen/Card/";
  const Rect accept = RectTransform::ScreenRectOf(GameObject::Find(card + "AcceptButton")->transform());
  const Rect decline = RectTransform::ScreenRectOf(GameObject::Find(card + "DeclineButton")->transform());
  EXPECT_EQ(accept.width, decline.width);
  EXPECT_EQ(accept.height, decline.height);
  // The mean takes in the label as well as the button's face, hence a small tolerance in place of
  // equality: 0.42 against 0.44 passes, 0.42 against 0.46 does not.
  const Color acceptLook = MeanIn(panel, accept);
  const Color declineLook = MeanIn(panel, decline);
  EXPECT_NEAR(acceptLook.r, declineLook.r, 0.03f);
  EXPECT_NEAR(acceptLook.g, declineLook.g, 0.03f);
  EXPECT_NEAR(acceptLook.b, declineLook.b, 0.03f);
  EXPECT_EQ(GameObject::Find(card + "AcceptButton/Label")->GetComponent<Text>()->fontSize,
            GameObject::Find(card + "DeclineButton/Label")->GetComponent<Text>()->fontSize);
  GameObject* answer = GameObject::Find("ConsentPanel/Screen/Card/Answer");
  ASSERT_NE(answer, nullptr);
  std::vector<int> runs = InkRuns(panel, RectTransform::ScreenRectOf(answer->transform()), UiStyle::Palette::Accent);
  ASSERT_GE(runs.size(), 3u);
  EXPECT_NE(*std::min_element(runs.begin(), runs.end()), *std::max_element(runs.begin(), runs.end()));
}

// The gold title sits on its dark plate whichever table lies behind the menu.
TEST_F(ScreenshotTest, TheMenuTitleReadsOnEveryTable) {
  GameManager::Instance().InitializeGame();
  const int tables = TMKSettings::GetTotalPlayers();
  for (int table = 0; table < tables; ++table) {
    SCOPED_TRACE(table);
    // With every table unlocked, CurrentPlayer never names a locked one, whichever index the loop
    // has reached. Both fields are set before the load so that the menu starts with them.
    SaveData::Instance->isPlayerUnlocked.assign(static_cast<std::size_t>(tables), true);
    SaveData::Instance->CurrentPlayer = table;
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    RunFrames(10);
    const PixelImage& frame = renderer->lastFrame();
    frame.WritePng(std::string(SCENES_TEST_OUTPUT) + "/MenuTable" + std::to_string(table) + ".png");
    const std::string title = "MenuCanvas/MainMenu/Title";
    // Enough gold must be found first; without a drawn title the brightness comparison below would
    // say nothing about its legibility.
    ASSERT_GT(InkIn(frame, title, UiStyle::Palette::Gold), 200);
    const Color behind =
        MeanIn(frame, RectTransform::ScreenRectOf(GameObject::Find(title)->transform()), UiStyle::Palette::Gold);
    // A ratio, not a difference: if the gold had a luminance of 0.72, the area behind it would
    // have to stay below 0.24.
    EXPECT_GT(Luminance(UiStyle::Palette::Gold), 3 * Luminance(behind));
  }
}

TEST_F(ScreenshotTest, ALockedCharacterShowsItsHintAndPriceBesideItsModel) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("PlayerSelection"));
  RunFrames(3);
  const std::string screen = "PlayerCanvas/PlayerSelection/";
  // Two steps on from the starting character; the PurchaseButton looked up below confirms that a
  // locked one was reached.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(UITest::Click(screen + "NextPlayer"));
    RunFrames(3);
  }
  RunFrames(10);
  const PixelImage& frame = renderer->lastFrame();
  frame.WritePng(std::string(SCENES_TEST_OUTPUT) + "/PlayerSelectionLocked.png");
  ASSERT_NE(GameObject::Find(screen + "Card/PlayerInfoObject/PurchaseButton"), nullptr);
  // The model stands in the band between the title and the card: plenty of colours there.
  Rect band = RectTransform::ScreenRectOf(GameObject::Find(screen + "Title")->transform());
  Rect card = RectTransform::ScreenRectOf(GameObject::Find(screen + "Card")->transform());
  // The height is the gap from the title's bottom edge to the card's top: a title at y 40 and 80
  // high with a card at 500 gives 380 rows. The title must lie above the card for this to be
  // positive.
  PixelImage middle(frame.width(), static_cast<int>(card.y - band.y - band.height));
  for (int y = 0; y < middle.height(); ++y) {
    // Row 0 of the copy is the frame's row at the title's bottom edge. Colours are counted on this
    // copy alone, so those of the title and the card cannot make up for an absent model.
    for (int x = 0; x < middle.width(); ++x) middle.Set(x, y, frame.Get(x, static_cast<int>(band.y + band.height) + y));
  }
  EXPECT_GT(DistinctColours(middle), 60);
}

TEST_F(ScreenshotTest, StoreAndItsConfirmationLieOverTheScreenReadably) {
  LanguageSetting::Set(Language::Chinese);
  GameManager::Instance().InitializeGame();
  SaveData::Instance->Coins = 400;
  ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
  RunFrames(3);
  ASSERT_TRUE(TMK_StoreManager::Instance);
  TMK_StoreManager::Instance->OpenStore(false);
  RunFrames(10);
  struct Shot {
    const char* file;
    const char* chineseLabel;
    Color ink;
  };
  // The order matters: the prompt is opened by clicking an item in the store that the first shot
  // left open. Each label is searched for in its own ink colour.
  for (const Shot& shot :
       {Shot{"Store.png", "Store/StorePanel/Card/Subheading", UiStyle::Palette::InkSoft},
        Shot{"StorePrompt.png", "Store/StorePanel/PurchasePrompt/Card/Question", UiStyle::Palette::Ink}}) {
    SCOPED_TRACE(shot.file);
    // One side is a std::string so that the text is compared; two plain char pointers would
    // compare addresses.
    if (shot.file == std::string("StorePrompt.png")) {
      ASSERT_TRUE(UITest::Click("Store/StorePanel/Card/Item0"));
      RunFrames(10);
    }
    const PixelImage& frame = renderer->lastFrame();
    frame.WritePng(std::string(SCENES_TEST_OUTPUT) + "/" + shot.file);
    EXPECT_GT(DistinctColours(frame), 60);
    GameObject* label = GameObject::Find(shot.chineseLabel);
    ASSERT_NE(label, nullptr);
    std::vector<int> runs = InkRuns(frame, RectTransform::ScreenRectOf(label->transform()), shot.ink);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_NE(*std::min_element(runs.begin(), runs.end()), *std::max_element(runs.begin(), runs.end()));
  }
}

// The settings panel in a window held tall and wide, on a phone and a tablet: the switches
// read on and off, and the frame-rate counter shows in the corner over the panel.
TEST_F(ScreenshotTest, TheSettingsPanelWithItsSwitchesAtTallAndWideSizes) {
  // One switch is set off here and the steering ring's is left as it is, expected on, so a single
  // frame holds both states to compare.
  ComfortSettings::SetCameraShake(false);
  ComfortSettings::SetFrameCounter(true);
  ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
  RunFrames(3);
  ASSERT_TRUE(UITest::Click("MenuCanvas/MainMenu/SettingsButton"));
  SDL_Window* sdl = SDL_GL_GetCurrentWindow();
  ASSERT_NE(sdl, nullptr);
  const std::string card = "MenuCanvas/MainMenu/SettingsScreen/Card/";
  for (Vector2 size : {Vector2{540, 960}, Vector2{960, 540}, Vector2{1280, 720}, Vector2{1200, 1600}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    SDL_SetWindowSize(sdl, static_cast<int>(size.x), static_cast<int>(size.y));
    // A window system may apply a resize some time after the request. Each round waits 5 ms and
    // runs a frame, up to 60 times, until Input reports the new size.
    for (int i = 0; i < 60 && Input::ScreenSize() != size; ++i) {
      SDL_Delay(5);
      RunFrames(1);
    }
    ASSERT_EQ(Input::ScreenSize(), size) << "the X server's screen is too small for this window";
    RunSeconds(0.6f);
    const PixelImage& frame = renderer->lastFrame();
    frame.WritePng(std::string(SCENES_TEST_OUTPUT) + "/Settings-" + std::to_string(static_cast<int>(size.x)) + "x" +
                   std::to_string(static_cast<int>(size.y)) + ".png");
    // The lit track against the off one, the same size: only its knob's rim comes near the colour.
    const Color lit{0.4f, 0.88f, 1.0f};
    const int on = InkIn(frame, card + "SteeringRingToggleRow/SteeringRingToggle", lit, 0.15f);
    const int off = InkIn(frame, card + "CameraShakeToggleRow/CameraShakeToggle", lit, 0.15f);
    // The floor of 10 keeps the bar meaningful when the off switch has almost no matching pixels:
    // off at 0 still requires more than 100 lit ones, and off at 30 requires more than 300.
    EXPECT_GT(on, 10 * std::max(off, 10)) << on << " lit against " << off;
    EXPECT_GT(InkIn(frame, "FrameRateCounter/Readout/Text", UiStyle::Palette::Gold, 0.2f), 20)
        << "the counter is drawn";
  }
}

}  // namespace
