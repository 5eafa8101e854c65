// A real window (scripts/test.sh runs the tests under Xvfb), the real renderer, and a
// canvas built the way the menus build theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/render/WindowFixture.h"

namespace {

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

  // The menus' canvas (reference 1080 x 1920 on the 540 x 960 window) over a background
  // of one colour.
  static GameObject* MenuCanvas(Color background) {
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    GameObject* fill = GameObject::Create("Background");
    Place(fill, canvasGo->transform(), {0, 0}, {0, 0})->StretchToParent();
    fill->AddComponent<Image>()->color = background;
    return canvasGo;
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
  GameObject* canvasGo = MenuCanvas({0.10f, 0.14f, 0.30f, 1});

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
  EXPECT_TRUE(Near(frame.Get(5, 5), {0.10f, 0.14f, 0.30f, 1}, 0.08f));
  Vector2 pc = pictureRect->ScreenRect().center();
  EXPECT_TRUE(Near(frame.Get(static_cast<int>(pc.x), static_cast<int>(pc.y)), {0.95f, 0.55f, 0.10f, 1}, 0.08f));
  Rect button = buttonRect->ScreenRect();
  EXPECT_TRUE(
      Near(frame.Get(static_cast<int>(button.x) + 4, static_cast<int>(button.y) + 4), {0.15f, 0.70f, 0.30f, 1}, 0.08f));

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
  GameObject* canvasGo = MenuCanvas({0, 0, 0, 1});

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

// A picture painted small with slices shows on screen what the larger picture it stands for
// shows, stretched or not, whole or filled: the caps keep their place and scale and the
// middle's two ends are stretched between them.
TEST_F(ScreenshotTest, ASlicedPictureShowsTheLargerPictureItStandsFor) {
  // 200 x 120 pixels with caps of 20, as a rounded panel is: corners with a pattern of
  // their own, top and bottom edges that change only along y, side edges that change along
  // x and evenly along y, and a middle that is the same along x and an even gradient along y.
  constexpr int kW = 200, kH = 120, kCap = 20;
  auto colour = [](float x, float y) {
    auto inCap = [](float v, float full) { return v < kCap || v > full - kCap; };
    auto stripe = [](float v) { return static_cast<int>(v / 4) % 2 == 0 ? 0.9f : 0.3f; };
    if (inCap(x, kW) && inCap(y, kH)) {
      return Color{x / kW, (static_cast<int>(x / 5) + static_cast<int>(y / 5)) % 2 == 0 ? 0.9f : 0.2f, y / kH, 1};
    }
    if (inCap(y, kH)) return Color{0.1f, stripe(y), 0.5f, 1};
    if (inCap(x, kW)) return Color{stripe(x), 0.4f + 0.4f * y / kH, 0.1f, 1};
    return Color{0.2f + 0.6f * y / kH, 0.5f, 0.8f - 0.5f * y / kH, 1};
  };
  // Pixel centres along an axis: all of them, or the caps and one more pixel on each side.
  constexpr int kKept = kCap + 1;
  auto centres = [](int full, bool sliced) {
    std::vector<float> at;
    for (int i = 0; i < full; ++i) {
      if (!sliced || i < kKept || i >= full - kKept) at.push_back(i + 0.5f);
    }
    return at;
  };
  auto paint = [&](bool sliced) {
    const std::vector<float> xs = centres(kW, sliced), ys = centres(kH, sliced);
    PixelImage picture(static_cast<int>(xs.size()), static_cast<int>(ys.size()));
    for (std::size_t y = 0; y < ys.size(); ++y) {
      for (std::size_t x = 0; x < xs.size(); ++x)
        picture.Set(static_cast<int>(x), static_cast<int>(y), colour(xs[x], ys[y]));
    }
    return picture;
  };
  const std::shared_ptr<Texture> whole = paint(false).ToTexture();
  TextureOptions options;
  options.slices = {kW, kH, kKept, kKept, kKept, kKept};
  const std::shared_ptr<Texture> sliced = paint(true).ToTexture(options);
  ASSERT_EQ(sliced->width(), 2 * kKept);
  ASSERT_EQ(sliced->shownWidth(), kW);

  struct Case {
    const char* name;
    Vector2 size;  // canvas units (2 per screen pixel on this window)
    Image::Type type;
    Image::FillMethod method;
    Image::FillOrigin origin;
    float fill;
  };
  const Case cases[] = {
      {"own size", {400, 240}, Image::Type::Simple, {}, {}, 1},
      {"stretched wide", {960, 200}, Image::Type::Simple, {}, {}, 1},
      {"squeezed", {180, 420}, Image::Type::Simple, {}, {}, 1},
      {"filled from the left",
       {900, 240},
       Image::Type::Filled,
       Image::FillMethod::Horizontal,
       Image::FillOrigin::Left,
       0.63f},
      {"filled from the top",
       {500, 400},
       Image::Type::Filled,
       Image::FillMethod::Vertical,
       Image::FillOrigin::Top,
       0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* canvasGo = MenuCanvas({0, 0, 0, 1});
    RectTransform* rects[2];
    for (int i = 0; i < 2; ++i) {
      GameObject* go = GameObject::Create(i == 0 ? "Whole" : "Sliced");
      rects[i] = Place(go, canvasGo->transform(), {0, i == 0 ? 450.0f : -450.0f}, c.size);
      Image* image = go->AddComponent<Image>();
      image->sprite = i == 0 ? whole : sliced;
      image->type = c.type;
      image->fillMethod = c.method;
      image->fillOrigin = c.origin;
      image->SetFillAmount(c.fill);
    }
    RunFrames(2);
    const PixelImage& frame = renderer->lastFrame();
    const Rect a = rects[0]->ScreenRect(), b = rects[1]->ScreenRect();
    ASSERT_NEAR(a.x, b.x, 0.01f);
    const int dy = static_cast<int>(std::lround(b.y - a.y));
    float worst = 0;
    int lit = 0;
    for (int y = static_cast<int>(a.y) - 2; y < static_cast<int>(a.y + a.height) + 2; ++y) {
      for (int x = static_cast<int>(a.x) - 2; x < static_cast<int>(a.x + a.width) + 2; ++x) {
        const Color p = frame.Get(x, y), q = frame.Get(x, y + dy);
        worst = std::max({worst, std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)});
        lit += p.g > 0.1f;
      }
    }
    EXPECT_GT(lit, static_cast<int>(a.width * a.height * c.fill * 0.9f));
    EXPECT_LE(worst, 3 / 255.0f);
    DestroyImmediate(canvasGo);
  }
}

}  // namespace
