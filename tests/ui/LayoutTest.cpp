/*
 * Checks how canvases, rects, images and text turn their settings into screen pixels, and in what
 * order and with what alpha elements are collected for drawing. Several tests hang children from a
 * canvas scaled by 0.5, so canvas units halve on the way to the screen; others use pixel canvases.
 * Anchors, pivots and offsets count y upwards, while screen rects count it downwards from the top
 * edge, so expected values flip between the two. Results are read straight after a property is
 * set; the orientation layout is the one that needs a frame to run first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "tests/ui/UIFixture.h"

namespace {

// Allows a thousandth of a unit for float rounding. A failure is reported at these lines rather
// than at the caller, which is why the table loops add a SCOPED_TRACE with the case name.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct ScaleCase {
  Vector2 screen;
  float match;
  float expected;
};

TEST(CanvasScalerTest, ScalesWithScreenSize) {
  // The expected factors follow (width / 1080)^(1 - match) * (height / 1920)^match. For 1080 x 960
  // at 0.5 that is the square root of 1 * 0.5, about 0.707. For 2160 x 960 it is the square root
  // of 2 * 0.5, exactly 1, where a plain average of 2 and 0.5 would give 1.25.
  const ScaleCase cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},            // the reference itself
      {{540, 960}, 0.5f, 0.5f},              // the default window: same shape, half size
      {{1080, 960}, 0.0f, 1.0f},             // follows the width
      {{1080, 960}, 1.0f, 0.5f},             // follows the height
      {{1080, 960}, 0.5f, std::sqrt(0.5f)},  // halfway in log space
      {{2160, 960}, 0.5f, 1.0f},             // twice as wide, half as tall: even
  };
  CanvasScaler scaler;
  for (const ScaleCase& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y << " m" << c.match;
  }
  // In this mode the screen has no say: 540 x 960 would give 0.5 when scaling with the screen, but
  // the fixed factor 2 comes back.
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2;
  EXPECT_FLOAT_EQ(scaler.ScaleFactor({540, 960}), 2);
}

class LayoutTest : public UIFixture {
 protected:
  // The game's usual canvas: reference 1080 x 1920 on the 540 x 960 window (scale 0.5).
  GameObject* ScaledCanvas() {
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    return go;
  }
  // The rect keeps its default anchors and pivot, both at the centre of the parent. Tests that set
  // nothing but sizeDelta rely on this to get a centred box.
  RectTransform* Child(GameObject* parent, const char* name = "Child") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<RectTransform>();
  }
};

TEST_F(LayoutTest, AnchorsPivotAndOffsetsOnAScaledCanvas) {
  GameObject* canvas = ScaledCanvas();
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f);

  // Anchors and pivot are fractions of the parent and of the rect itself, with y up. The anchored
  // position and size are in canvas units, and screen is in pixels with y down.
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, size;
    Rect screen;
  };
  // The first case traced: the anchor is the canvas centre (540, 960), and the offset moves the
  // pivot to (640, 1010). The box then spans 540..740 x 960..1060 from the bottom. Halved and
  // flipped, its left edge is 270 and its top is (1920 - 1060) / 2 = 430.
  const Case cases[] = {
      // Centred 200 x 100 moved right 100 and up 50 canvas units.
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100}, {270, 430, 100, 50}},
      // Pinned to the top-left corner by its own top-left corner.
      {"top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 40}, {10, 15, 50, 20}},
      // Pinned to the bottom-right corner.
      {"bottom-right", {1, 0}, {1, 0}, {1, 0}, {-40, 60}, {200, 80}, {420, 890, 100, 40}},
      // Stretched across the width, 300 units tall, at the bottom.
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300}, {0, 810, 540, 150}},
      // Stretched both ways with a 40-unit margin (size delta -80).
      {"inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}, {20, 20, 500, 920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* r = Child(canvas, c.name);
    r->SetAnchors(c.anchorMin, c.anchorMax);
    r->pivot = c.pivot;
    r->SetAnchoredPosition(c.anchored);
    // This is added to the distance between the anchors, so it is the size itself only where they
    // coincide. With anchors 0 to 1 across, an x of 0 gives the full 1080 units and -80 gives
    // 1000, which is 500 pixels.
    r->sizeDelta = c.size;
    ExpectRect(r->ScreenRect(), c.screen);
  }
}

TEST_F(LayoutTest, OffsetsAndStretchAgreeWithSizeAndPosition) {
  GameObject* canvas = ScaledCanvas();
  RectTransform* r = Child(canvas);
  r->SetAnchors({0, 0}, {1, 1});
  r->SetOffsetMin({10, 20});
  r->SetOffsetMax({-30, -40});
  // Both corners are read after both were set, since setting the second must not move the first.
  EXPECT_EQ(r->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(r->offsetMax(), Vector2(-30, -40));
  // The max offset minus the min offset: -30 - 10 = -40 and -40 - 20 = -60. The size is then 1040
  // x 1860 units, or 520 x 930 pixels, and the 40 units left free at the top put the screen y at
  // 20.
  EXPECT_EQ(r->sizeDelta, Vector2(-40, -60));
  ExpectRect(r->ScreenRect(), {5, 20, 520, 930});
  // Local rect: relative to the pivot, in canvas units.
  ExpectRect(r->rect(), {-520, -930, 1040, 1860});

  // The margin is in canvas units and replaces the earlier offsets on all four sides: 100 units
  // are 50 pixels, leaving 540 - 100 = 440 across.
  r->StretchToParent(100);
  ExpectRect(r->ScreenRect(), {50, 50, 440, 860});
}

TEST_F(LayoutTest, ChildrenFollowParentsAndLocalScale) {
  GameObject* canvas = ScaledCanvas();
  RectTransform* panel = Child(canvas, "Panel");
  panel->sizeDelta = {400, 400};
  RectTransform* corner = Child(panel->gameObject(), "Corner");
  // Anchor and pivot are both the top-right corner, so the two corners stay together whatever the
  // panel's size or scale.
  corner->SetAnchors({1, 1}, {1, 1});
  corner->pivot = {1, 1};
  corner->sizeDelta = {100, 50};
  // Panel spans canvas 340..740 x 760..1160, screen 170..370 x 380..580.
  ExpectRect(panel->ScreenRect(), {170, 380, 200, 200});
  ExpectRect(corner->ScreenRect(), {320, 380, 50, 25});

  // Scaling the panel about its centre scales its children with it.
  panel->transform()->SetLocalScale({2, 2, 1});
  // The centre (270, 480) stays put while the half size grows from 100 to 200 pixels, so the left
  // edge moves to 70. The child's right edge follows to 470 and its width doubles to 100, which
  // puts its left edge at 370.
  ExpectRect(panel->ScreenRect(), {70, 280, 400, 400});
  ExpectRect(corner->ScreenRect(), {370, 280, 100, 50});

  // An object without a RectTransform fills its parent, moved by its local position.
  GameObject* plain = GameObject::Create("Plain");
  plain->transform()->SetParent(panel->transform(), false);
  ExpectRect(RectTransform::ScreenRectOf(plain->transform()), panel->ScreenRect());
  plain->transform()->SetLocalPosition({0, 240, 0});  // 240 panel units up: 480 canvas units at scale 2
  ExpectRect(RectTransform::ScreenRectOf(plain->transform()), {70, 40, 400, 400});
}

TEST_F(LayoutTest, CanvasFollowsTheScreenSize) {
  GameObject* canvas = ScaledCanvas();
  RectTransform* r = Child(canvas);
  r->StretchToParent();
  ExpectRect(r->ScreenRect(), {0, 0, 540, 960});
  // No frame runs before the checks, so the new scale and rects must show at once.
  Input::SetScreenSize({1080, 1920});
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 1.0f);
  ExpectRect(r->ScreenRect(), {0, 0, 1080, 1920});
}

TEST_F(LayoutTest, ScreenPointConversions) {
  GameObject* canvas = ScaledCanvas();
  RectTransform* r = Child(canvas);
  r->sizeDelta = {200, 100};  // screen 220..320 x 455..505, centre (270, 480)

  Vector3 world;
  // The point need not be inside the rect: (100, 200) is well outside this one and still converts,
  // with y = 960 - 200 = 760. A null rect gives false.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(r, {100, 200}, world));
  EXPECT_EQ(world, Vector3(100, 760, 0));  // pixels, y up from the bottom edge
  EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(nullptr, {1, 1}, world));

  Vector2 local;
  // Measured from the pivot at (270, 480) and divided by the scale: (320 - 270) / 0.5 = 100 and
  // (480 - 455) / 0.5 = 50, with y turned upwards.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, {320, 455}, local));
  EXPECT_NEAR(local.x, 100, 1e-3f);  // right edge, top edge: canvas units from the pivot
  EXPECT_NEAR(local.y, 50, 1e-3f);

  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, {270, 480}));
  // One pixel left of the edge at 220.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, {219, 480}));
}

TEST_F(LayoutTest, TextPreferredSizeIsInCanvasUnits) {
  GameObject* canvas = ScaledCanvas();
  RectTransform* r = Child(canvas, "Label");
  r->sizeDelta = {300, 100};
  Text* text = r->gameObject()->AddComponent<Text>();
  text->fontSize = 60;
  text->text = "Coins";
  float shortWidth = text->preferredWidth();
  text->text = "Coins: 12500";
  float longWidth = text->preferredWidth();
  // The bounds are loose because exact widths depend on the font. Twelve characters against five
  // would be 2.4 times as wide if all were equal, and 1.8 leaves room for narrow ones.
  EXPECT_GT(shortWidth, 60);
  EXPECT_GT(longWidth, shortWidth * 1.8f);
  // Wider than the 300-unit box: wrapping makes it taller than one line.
  float before = text->preferredHeight();
  text->text = "Coins: 12500 and a little more text";
  EXPECT_GT(text->preferredHeight(), before * 1.5f);
}

TEST_F(LayoutTest, DrawOrderFollowsSortingOrderThenHierarchy) {
  Canvas* top = PixelCanvas("Top", 3);
  Canvas* bottom = PixelCanvas("Bottom", -1);
  GameObject* a = Box("A", bottom->transform(), {0, 0, 10, 10});
  Box("A1", a->transform(), {0, 0, 5, 5});
  Box("B", bottom->transform(), {0, 0, 10, 10});
  Box("T", top->transform(), {0, 0, 10, 10});
  GameObject* hidden = Box("Hidden", top->transform(), {0, 0, 10, 10});
  hidden->SetActive(false);
  // A canvas below another canvas is part of it.
  GameObject* nested = Box("Nested", top->transform(), {0, 0, 10, 10});
  // The low order would put this first if it counted on its own. Under Top it is ignored, and the
  // object keeps its place as the last child.
  nested->AddComponent<Canvas>()->sortingOrder = -100;

  // Canvases come by rising sortingOrder, not by creation. Within one, a parent comes before its
  // children and siblings keep the order they were added in; the inactive object is left out.
  std::vector<std::string> order;
  for (const UIElement& e : Canvas::CollectElements()) order.push_back(e.object->name());
  EXPECT_EQ(order, (std::vector<std::string>{"Bottom", "A", "A1", "B", "Top", "T", "Nested"}));
  // Disabling the canvas component takes its whole subtree out of the list, although the objects
  // stay active.
  bottom->SetEnabled(false);
  EXPECT_EQ(Canvas::CollectElements().front().object->name(), "Top");
}

TEST_F(LayoutTest, CanvasesAreFoundAsTheyComeAndGo) {
  // Collects afresh on each call with no frame between, so each change below must show up
  // immediately.
  auto names = [] {
    std::vector<std::string> out;
    for (const UIElement& e : Canvas::CollectElements()) out.push_back(e.object->name());
    return out;
  };
  GameObject* first = PixelCanvas("First")->gameObject();
  EXPECT_EQ(names(), std::vector<std::string>{"First"});
  // A canvas added to an object that was already there, after the first look.
  GameObject* late = GameObject::Create("Late");
  EXPECT_EQ(names(), std::vector<std::string>{"First"});
  late->AddComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(names(), (std::vector<std::string>{"Late", "First"}));
  first->SetActive(false);
  EXPECT_EQ(names(), std::vector<std::string>{"Late"});
  first->SetActive(true);
  // Takes away the component alone; the object lives on but no longer counts as a canvas. The next
  // destroy removes a whole object instead.
  DestroyImmediate(late->GetComponent<Canvas>());
  EXPECT_EQ(names(), std::vector<std::string>{"First"});
  DestroyImmediate(first);
  EXPECT_TRUE(names().empty());
}

TEST_F(LayoutTest, CanvasGroupsMultiplyTheirAlpha) {
  Canvas* canvas = PixelCanvas("Canvas");
  GameObject* panel = Box("Panel", canvas->transform(), {0, 0, 100, 100});
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = Box("Inner", panel->transform(), {0, 0, 50, 50});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* own = Box("Own", inner->transform(), {0, 0, 20, 20});
  CanvasGroup* ownGroup = own->AddComponent<CanvasGroup>();
  ownGroup->alpha = 0.8f;
  ownGroup->ignoreParentGroups = true;
  // The indexes below follow draw order: Canvas, Panel, Inner, Own. Inner gets 0.5 * 0.5 = 0.25,
  // while Own ignores the groups above it and keeps 0.8 instead of 0.2.
  std::vector<UIElement> elements = Canvas::CollectElements();
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_FLOAT_EQ(elements[0].alpha, 1.0f);
  EXPECT_FLOAT_EQ(elements[1].alpha, 0.5f);
  EXPECT_FLOAT_EQ(elements[2].alpha, 0.25f);
  EXPECT_FLOAT_EQ(elements[3].alpha, 0.8f);
}

TEST_F(LayoutTest, FilledImagesShowTheirFraction) {
  const Rect r{100, 200, 400, 40};
  struct Case {
    const char* name;
    Image::FillMethod method;
    Image::FillOrigin origin;
    Rect area, uv;
  };
  // Filling crops the picture instead of squeezing it, so area and uv lose the same share. At a
  // quarter from the bottom, 10 of the 40 pixels remain, starting at y = 200 + 30 = 230, and v
  // starts at 0.75 because it too is counted from the top.
  const Case cases[] = {
      {"from left", Image::FillMethod::Horizontal, Image::FillOrigin::Left, {100, 200, 100, 40}, {0, 0, 0.25f, 1}},
      {"from right",
       Image::FillMethod::Horizontal,
       Image::FillOrigin::Right,
       {400, 200, 100, 40},
       {0.75f, 0, 0.25f, 1}},
      {"from bottom",
       Image::FillMethod::Vertical,
       Image::FillOrigin::Bottom,
       {100, 230, 400, 10},
       {0, 0.75f, 1, 0.25f}},
      {"from top", Image::FillMethod::Vertical, Image::FillOrigin::Top, {100, 200, 400, 10}, {0, 0, 1, 0.25f}},
  };
  // VisibleArea works from the rect passed in, so the image needs no object or canvas here.
  Image image;
  image.type = Image::Type::Filled;
  image.SetFillAmount(0.25f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    Rect area, uv;
    image.VisibleArea(r, area, uv);
    ExpectRect(area, c.area);
    ExpectRect(uv, c.uv);
  }
  // Amounts outside 0..1 are clamped when set.
  image.SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1);
  image.SetFillAmount(-1);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0);

  // A simple image keeps its sprite's shape when asked, centred.
  Image icon;
  icon.sprite = PixelImage(20, 10).ToTexture();
  icon.preserveAspect = true;
  Rect area, uv;
  // A 20 x 10 sprite grows five times to fill the width of 100, is then 50 tall, and has (100 -
  // 50) / 2 = 25 left above and below.
  icon.VisibleArea({0, 0, 100, 100}, area, uv);
  ExpectRect(area, {0, 25, 100, 50});
}

TEST_F(LayoutTest, TextTruncatesToItsBoxUnlessToldToOverflow) {
  Canvas* canvas = PixelCanvas("Canvas");
  Text* text = Box("Label", canvas->transform(), {0, 0, 400, 60}, false)->AddComponent<Text>();
  text->fontSize = 40;
  text->text = "one\ntwo\nthree";
  Rect box = text->rectTransform()->ScreenRect();
  // At font size 40 the 60-pixel box has room for one line, so the other two are dropped from the
  // count.
  EXPECT_EQ(text->Layout(box, 1).lineCount(), 1);
  text->verticalOverflow = Text::VerticalWrapMode::Overflow;
  EXPECT_EQ(text->Layout(box, 1).lineCount(), 3);
  // Vertical overflow is still on, which lets the count show the wrapping; with truncation the
  // extra lines would be cut.
  text->text = "a long sentence that cannot fit in the box";
  EXPECT_GT(text->Layout(box, 1).lineCount(), 1);
  text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  EXPECT_EQ(text->Layout(box, 1).lineCount(), 1);
  EXPECT_GT(text->Layout(box, 1).width(), box.width);
}

// One control placed per orientation; how far it shrinks with a canvas squarer than the
// reference (1080 x 1920 upright, 1920 x 1080 wide) depends on its fit.
TEST_F(LayoutTest, AnOrientationLayoutTakesItsPlacementAndShrinksAsItsFitSays) {
  using Fit = OrientationLayout::Fit;
  struct Case {
    Fit fit;
    Vector2 screen;
    float shrink;  // of offset and scale
  };
  // For 1200 x 1600 the canvas scale is about 0.962, making the canvas about 1247 x 1663 units.
  // The shrink is the smaller of 1247 / 1080 and 1663 / 1920, which is 0.866. For 1200 x 1000 the
  // canvas is about 1577 x 1315, and against 1920 x 1080 the width decides: 0.8216. WhenTall
  // applies this to upright screens alone.
  const Case cases[] = {
      {Fit::Never, {540, 960}, 1},
      {Fit::Never, {1200, 1600}, 1},
      {Fit::Never, {1200, 1000}, 1},
      {Fit::Always, {540, 960}, 1},
      {Fit::Always, {960, 540}, 1},
      {Fit::Always, {1200, 1600}, 0.866025f},
      {Fit::Always, {1200, 1000}, 0.821584f},
      {Fit::WhenTall, {1200, 1600}, 0.866025f},
      {Fit::WhenTall, {1200, 1000}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.fit) << " " << c.screen.x << "x" << c.screen.y);
    // Clears out the canvas and layout of the previous case.
    Engine::Get().Reset();
    Input::SetScreenSize(c.screen);
    RectTransform* rect = Child(ScaledCanvas());
    OrientationLayout* layout = rect->gameObject()->AddComponent<OrientationLayout>().get();
    layout->portrait = {{0.5f, 0}, {0, 300}, {400, 200}, 1};
    layout->landscape = {{1, 0}, {-60, 40}, {400, 200}, 0.8f};
    layout->fitToCanvas = c.fit;
    // The placement is applied during a frame, so the fields above must be set before this.
    RunFrames(1);
    const bool wide = c.screen.x > c.screen.y;
    const Placement2D& p = wide ? layout->landscape : layout->portrait;
    EXPECT_EQ(rect->anchorMin, p.anchor);
    EXPECT_EQ(rect->pivot, p.anchor);
    // The size is not shrunk. The fit goes into the scale, so the contents shrink too, and into
    // the offset: in the 0.8216 case the scale is 0.8 * 0.8216, about 0.657, and x is about -49.3.
    EXPECT_EQ(rect->sizeDelta, p.size);
    EXPECT_NEAR(rect->anchoredPosition().x, p.offset.x * c.shrink, 0.01f);
    EXPECT_NEAR(rect->anchoredPosition().y, p.offset.y * c.shrink, 0.01f);
    EXPECT_NEAR(rect->transform()->localScale().x, p.scale * c.shrink, 1e-4f);
  }
}

}  // namespace
