// A real window (scripts/test.sh runs the tests under Xvfb), the real renderer, and a
// canvas built the way the menus build theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/render/WindowFixture.h"

namespace {

bool Near(Color c, float r, float g, float b, float tolerance = 0.08f) {
  return std::fabs(c.r - r) < tolerance && std::fabs(c.g - g) < tolerance && std::fabs(c.b - b) < tolerance;
}

class ScreenshotTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (renderer) renderer->CaptureFrames(true);
  }

  // A child of `parent` anchored at its centre, in canvas units.
  static RectTransform* Place(GameObject* go, Transform* parent, Vector2 position, Vector2 size) {
    go->transform()->SetParent(parent, false);
    RectTransform* r = go->AddComponent<RectTransform>();
    r->SetAnchoredPosition(position);
    r->sizeDelta = size;
    return r;
  }

  // Pixels of the frame inside a screen rect that match a test.
  template <class Fn>
  int Count(const PixelImage& frame, const Rect& r, Fn&& match) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        if (x >= 0 && y >= 0 && x < frame.width() && y < frame.height() && match(frame.Get(x, y))) ++n;
      }
    }
    return n;
  }

};

TEST_F(ScreenshotTest, CanvasWithImageButtonAndChineseColouredText) {
  // The menus' canvas: reference 1080 x 1920 on the 540 x 960 window.
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<CanvasScaler>();

  GameObject* background = GameObject::Create("Background");
  Place(background, canvasGo->transform(), {0, 0}, {0, 0})->StretchToParent();
  background->AddComponent<Image>()->color = {0.10f, 0.14f, 0.30f, 1};

  GameObject* picture = GameObject::Create("Picture");
  RectTransform* pictureRect = Place(picture, canvasGo->transform(), {0, 500}, {400, 400});
  Image* pictureImage = picture->AddComponent<Image>();
  pictureImage->sprite = PixelImage(8, 8, Color{0.95f, 0.55f, 0.10f, 1}).ToTexture();

  GameObject* buttonGo = GameObject::Create("PlayButton");
  RectTransform* buttonRect = Place(buttonGo, canvasGo->transform(), {0, -100}, {600, 180});
  buttonGo->AddComponent<Image>()->color = {0.15f, 0.70f, 0.30f, 1};
  buttonGo->AddComponent<Button>();
  GameObject* labelGo = GameObject::Create("Label");
  RectTransform* labelRect = Place(labelGo, buttonGo->transform(), {0, 0}, {0, 0});
  labelRect->StretchToParent();
  Text* label = labelGo->AddComponent<Text>();
  label->text = "开始游戏";
  label->fontSize = 90;
  label->alignment = TextAnchor::MiddleCenter;

  GameObject* messageGo = GameObject::Create("Message");
  RectTransform* messageRect = Place(messageGo, canvasGo->transform(), {0, -500}, {1000, 300});
  Text* message = messageGo->AddComponent<Text>();
  message->text = "<color=yellow>金币 500</color> <color=#FF4040>完成 !</color>";
  message->fontSize = 80;
  message->alignment = TextAnchor::MiddleCenter;

  RunFrames(3);
  const PixelImage& frame = renderer->lastFrame();
  ASSERT_EQ(frame.width(), 540);
  ASSERT_EQ(frame.height(), 960);
  ASSERT_TRUE(renderer->WriteScreenshot(UI_TEST_OUTPUT "/ui_screenshot.png"));

  // Not blank: the background fills the corners, the picture and the button their places.
  EXPECT_TRUE(Near(frame.Get(5, 5), 0.10f, 0.14f, 0.30f));
  Vector2 pc = pictureRect->ScreenRect().center();
  EXPECT_TRUE(Near(frame.Get(static_cast<int>(pc.x), static_cast<int>(pc.y)), 0.95f, 0.55f, 0.10f));
  Rect button = buttonRect->ScreenRect();
  EXPECT_TRUE(Near(frame.Get(static_cast<int>(button.x) + 4, static_cast<int>(button.y) + 4), 0.15f, 0.70f, 0.30f));

  // The Chinese label is drawn in white on the button: glyph ink, not an empty button.
  Rect labelArea = labelRect->ScreenRect();
  int ink = Count(frame, labelArea, [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
  EXPECT_GT(ink, 400);
  EXPECT_LT(ink, static_cast<int>(labelArea.width * labelArea.height / 2));
  EXPECT_GT(label->preferredWidth(), 4 * 80);  // four full-width characters at size 90

  // The colour tags: yellow and red glyphs in the message, nothing else there but the background.
  Rect messageArea = messageRect->ScreenRect();
  int yellow = Count(frame, messageArea, [](Color c) { return c.r > 0.85f && c.g > 0.85f && c.b < 0.3f; });
  int red = Count(frame, messageArea, [](Color c) { return c.r > 0.85f && c.g < 0.4f && c.b < 0.4f; });
  EXPECT_GT(yellow, 300);
  EXPECT_GT(red, 200);
}

// A label inside a shrunk panel (a wide screen's smaller card) is drawn at the panel's scale:
// the same text at twice the size in a half-size parent covers the same pixels.
TEST_F(ScreenshotTest, TextShrinksWithItsParentsScale) {
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<CanvasScaler>();
  GameObject* background = GameObject::Create("Background");
  Place(background, canvasGo->transform(), {0, 0}, {0, 0})->StretchToParent();
  background->AddComponent<Image>()->color = {0, 0, 0, 1};

  auto label = [](GameObject* go, int size) {
    Text* text = go->AddComponent<Text>();
    text->text = "MMMM MMMM";
    text->fontSize = size;
    text->alignment = TextAnchor::MiddleCenter;
  };
  GameObject* plain = GameObject::Create("Plain");
  RectTransform* plainRect = Place(plain, canvasGo->transform(), {0, 400}, {1000, 200});
  label(plain, 60);
  GameObject* panel = GameObject::Create("Panel");
  Place(panel, canvasGo->transform(), {0, -400}, {2000, 400});
  panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
  GameObject* scaled = GameObject::Create("Scaled");
  RectTransform* scaledRect = Place(scaled, panel->transform(), {0, 0}, {2000, 400});
  label(scaled, 120);

  RunFrames(3);
  const PixelImage& frame = renderer->lastFrame();
  // The ink's width in each box.
  auto inkWidth = [&](const Rect& r) {
    int left = frame.width(), right = -1;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) continue;
        if (frame.Get(x, y).r > 0.5f) left = std::min(left, x), right = std::max(right, x);
      }
    }
    return right - left + 1;
  };
  const Rect scaledArea = scaledRect->ScreenRect();
  ASSERT_NEAR(scaledArea.width, plainRect->ScreenRect().width, 1);
  const int plainInk = inkWidth(plainRect->ScreenRect()), scaledInk = inkWidth(scaledArea);
  ASSERT_GT(plainInk, 100);
  EXPECT_NEAR(scaledInk, plainInk, plainInk / 10);
}

}  // namespace
