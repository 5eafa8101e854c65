// The one painter of pictures drawn in code, checked pixel by pixel on small pictures.
#include "platform/render/ShapePainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
const Color kRed{1, 0, 0};
const Color kBlue{0, 0, 1};
// One step of a stored channel, and a little for rounding.
constexpr float kByte = 1.5f / 255;

void ExpectColor(const PixelImage& image, int x, int y, Color c, float tolerance = kByte) {
  const Color got = image.Get(x, y);
  EXPECT_NEAR(got.r, c.r, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.g, c.g, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.b, c.b, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.a, c.a, tolerance) << "at " << x << "," << y;
}

float AlphaAt(const PixelImage& image, int x, int y) { return image.Get(x, y).a; }

// A box from `left` to `right` pixels across a 10 x 4 picture, the full height.
PixelImage Box(float left, float right) {
  ShapePainter painter(10, 4);
  const float size = 4;  // the shorter side
  painter.Fill(
      [=](Vector2 q) {
        return Shape::RoundBox(q, {(left + right) / 2 / size, 0.5f}, {(right - left) / 2 / size, 1}, 0);
      },
      kRed);
  return painter.Finish();
}

TEST(ShapePainterTest, AnEdgeCoversThePixelsItCrossesByHowMuchOfThemLieInside) {
  struct Case {
    float distance;  // of a pixel's centre from the edge, in pixels; negative inside
    float coverage;
  };
  for (const Case& c : {Case{-3, 1}, Case{-0.5f, 1}, Case{-0.25f, 0.75f}, Case{0, 0.5f}, Case{0.25f, 0.25f},
                        Case{0.5f, 0}, Case{3, 0}}) {
    EXPECT_FLOAT_EQ(EdgeCoverage(c.distance), c.coverage) << "at " << c.distance;
  }

  // Edges at 2.25 and 6.5 pixels: the pixels they cut are partly painted, the rest wholly or not.
  const PixelImage box = Box(2.25f, 6.5f);
  const float expected[10] = {0, 0, 0.75f, 1, 1, 1, 0.5f, 0, 0, 0};
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 4; ++y) EXPECT_NEAR(AlphaAt(box, x, y), expected[x], kByte) << "column " << x;
  }
  // A partly covered pixel keeps the shape's colour and is only more transparent.
  ExpectColor(box, 2, 1, {1, 0, 0, 0.75f});
}

TEST(ShapePainterTest, ShapesFollowTheirOutlines) {
  // A 20 x 20 picture: unit space runs 0..1 over 20 pixels.
  struct Case {
    const char* name;
    Shape::Field shape;
    std::vector<std::pair<int, int>> inside, outside;
  };
  const Case cases[] = {
      {"circle",
       [](Vector2 q) {
         return Shape::Circle(q, {0.5f, 0.5f}, 0.3f);
       },
       {{10, 10}, {5, 10}, {10, 14}},
       {{0, 0}, {3, 10}, {17, 17}}},
      {"rounded box: the corners are cut",
       [](Vector2 q) {
         return Shape::RoundBox(q, {0.5f, 0.5f}, {0.4f, 0.4f}, 0.2f);
       },
       {{10, 2}, {2, 10}, {6, 6}},
       {{2, 2}, {17, 2}, {0, 10}}},
      {"segment with round ends",
       [](Vector2 q) {
         return Shape::Segment(q, {0.25f, 0.5f}, {0.75f, 0.5f}, 0.1f);
       },
       {{5, 10}, {14, 9}, {4, 10}},
       {{10, 6}, {1, 10}, {18, 10}}},
      {"triangle",
       [](Vector2 q) {
         return Shape::Polygon(q, {{0.1f, 0.9f}, {0.5f, 0.1f}, {0.9f, 0.9f}});
       },
       {{10, 10}, {10, 16}, {4, 17}},
       {{3, 4}, {16, 4}, {10, 19}}},
      {"the same triangle the other way round",
       [](Vector2 q) {
         return Shape::Polygon(q, {{0.9f, 0.9f}, {0.5f, 0.1f}, {0.1f, 0.9f}});
       },
       {{10, 10}, {10, 16}, {4, 17}},
       {{3, 4}, {16, 4}, {10, 19}}},
      {"arc: the right quarter of a ring",
       [](Vector2 q) {
         return Shape::Arc(q, {0.5f, 0.5f}, 0.35f, 0.05f, 0, Mathf::PI / 4);
       },
       {{16, 10}, {16, 8}},
       {{10, 10}, {3, 10}, {10, 3}, {13, 10}}},
      {"ring: one circle less another",
       [](Vector2 q) {
         return Shape::Subtract(Shape::Circle(q, {0.5f, 0.5f}, 0.4f), Shape::Circle(q, {0.5f, 0.5f}, 0.2f));
       },
       {{10, 3}, {3, 10}},
       {{10, 10}, {11, 9}, {0, 0}}},
      {"two dots",
       [](Vector2 q) {
         return Shape::Union(Shape::Circle(q, {0.25f, 0.5f}, 0.1f), Shape::Circle(q, {0.75f, 0.5f}, 0.1f));
       },
       {{5, 10}, {15, 10}},
       {{10, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShapePainter painter(20, 20);
    painter.Fill(c.shape, kRed);
    const PixelImage image = painter.Finish();
    for (auto [x, y] : c.inside) ExpectColor(image, x, y, kRed);
    for (auto [x, y] : c.outside) EXPECT_EQ(AlphaAt(image, x, y), 0) << "at " << x << "," << y;
  }
}

TEST(ShapePainterTest, FillsBlendOverWhatIsThereAndPatternsReplaceIt) {
  ShapePainter painter(4, 4, kBlue);
  painter.Paint([](Vector2 pixel) { return pixel.x < 2 ? Color{0, 0, 1, 1} : Color{0, 1, 0, 0.5f}; });
  painter.Fill([](Vector2) { return -1.0f; }, Color{1, 0, 0, 0.5f});
  PixelImage image = painter.Finish();
  ExpectColor(image, 0, 0, {0.5f, 0, 0.5f, 1});
  // Half red over half green: three quarters opaque, two thirds of it red.
  ExpectColor(image, 3, 3, {2 / 3.0f, 1 / 3.0f, 0, 0.75f});

  // A pattern sees each pixel's centre, in pixels.
  ShapePainter centres(3, 2);
  centres.Paint([](Vector2 pixel) { return Color{pixel.x / 3, pixel.y / 2, 0, 1}; });
  image = centres.Finish();
  ExpectColor(image, 0, 0, {0.5f / 3, 0.25f, 0, 1});
  ExpectColor(image, 2, 1, {2.5f / 3, 0.75f, 0, 1});
}

TEST(ShapePainterTest, ColoursRunAcrossThePictureAndTransparentPixelsKeepTheBase) {
  ShapePainter painter(4, 10, Color{0, 1, 0});
  // The left half only; coloured from red at the top to blue at the bottom.
  painter.Fill([](Vector2 q) { return q.x - 0.5f; }, [](Vector2 uv) { return Color::Lerp(kRed, kBlue, uv.y); });
  const PixelImage image = painter.Finish();
  ExpectColor(image, 0, 0, Color::Lerp(kRed, kBlue, 0.05f));
  ExpectColor(image, 1, 9, Color::Lerp(kRed, kBlue, 0.95f));
  ExpectColor(image, 3, 5, {0, 1, 0, 0});
  // Unit space: the shorter side is 1.
  const Vector2 extent = ShapePainter(4, 10).Extent();
  EXPECT_FLOAT_EQ(extent.x, 1);
  EXPECT_FLOAT_EQ(extent.y, 2.5f);
}

TEST(ShapePainterTest, ShapesReachingPastThePictureAreCutAtItsBorder) {
  ShapePainter painter(8, 8);
  // A disc around the top left corner, most of it outside.
  painter.Fill([](Vector2 q) { return Shape::Circle(q, {0, 0}, 0.5f); }, kRed);
  // Dots partly and wholly beyond each side.
  painter.Dot({-1, 6}, 2.5f, kBlue);
  painter.Dot({8.5f, 7}, 3, kBlue);
  painter.Dot({30, -20}, 4, kBlue);
  const PixelImage image = painter.Finish();
  ASSERT_EQ(image.width(), 8);
  ASSERT_EQ(image.height(), 8);
  ExpectColor(image, 0, 0, kRed);
  ExpectColor(image, 1, 2, kRed);
  EXPECT_EQ(AlphaAt(image, 4, 4), 0);
  ExpectColor(image, 0, 6, kBlue);
  ExpectColor(image, 7, 7, kBlue);
  EXPECT_EQ(AlphaAt(image, 7, 0), 0);
}

TEST(ShapePainterTest, ADotIsTheFilledCircleOfItsSizePaintedOnlyWhereItFalls) {
  ShapePainter dot(12, 12), filled(12, 12);
  dot.Dot({5, 6.5f}, 2.2f, Color{1, 1, 1, 0.8f});
  filled.Fill([](Vector2 q) { return Shape::Circle(q, {5 / 12.0f, 6.5f / 12}, 2.2f / 12); }, Color{1, 1, 1, 0.8f});
  const PixelImage a = dot.Finish(), b = filled.Finish();
  int touched = 0;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      EXPECT_EQ(AlphaAt(a, x, y), AlphaAt(b, x, y)) << "at " << x << "," << y;
      if (AlphaAt(a, x, y) > 0) ++touched;
    }
  }
  // About the disc's area of pixels, its rim softened.
  EXPECT_NEAR(touched, Mathf::PI * 2.7f * 2.7f, 8);
}

TEST(ShapePainterTest, APictureKeepingOnlyItsOuterPixelsPaintsThemAsTheWholeDoes) {
  const auto paint = [](ShapePainter painter) {
    painter.Fill(
        [](Vector2 q) {
          return Shape::RoundBox(q, {1, 0.5f}, {0.9f, 0.4f}, 0.2f);
        },
        [](Vector2 uv) { return Color::Lerp(kRed, kBlue, uv.x); });
    painter.Dot({1, 1}, 2, Color::white());
    painter.Dot({18, 8}, 2, Color::white());
    return painter.Finish();
  };
  const PixelImage whole = paint(ShapePainter(20, 10, Color::clear()));
  const PixelImage kept = paint(ShapePainter(20, 10, 3, 2, Color::clear()));
  ASSERT_EQ(kept.width(), 6);
  ASSERT_EQ(kept.height(), 4);
  const int columns[] = {0, 1, 2, 17, 18, 19};
  const int rows[] = {0, 1, 8, 9};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) ExpectColor(kept, x, y, whole.Get(columns[x], rows[y]), 0);
  }
  // Unit space is that of the whole picture.
  EXPECT_FLOAT_EQ(ShapePainter(20, 10, 3, 2, Color::clear()).Extent().x, 2);
}

TEST(ShapePainterTest, EmptyPicturesAndDegenerateShapesPaintNothingAmiss) {
  for (auto [width, height] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 4}, std::pair{0, 0}}) {
    ShapePainter painter(width, height, kRed);
    painter.Fill([](Vector2 q) { return Shape::Circle(q, {0.5f, 0.5f}, 0.5f); }, kBlue);
    painter.Paint([](Vector2) { return kBlue; });
    painter.Dot({0, 0}, 3, kBlue);
    EXPECT_EQ(painter.Extent().x, 0);
    const PixelImage image = painter.Finish();
    EXPECT_TRUE(image.rgba().empty()) << width << " x " << height;
  }

  ShapePainter one(1, 1);
  one.Fill([](Vector2 q) { return Shape::Circle(q, {0.5f, 0.5f}, 0.5f); }, kRed);
  ExpectColor(one.Finish(), 0, 0, kRed);

  // A line of no length is a dot; a polygon without corners and a shape undefined everywhere
  // paint nothing.
  ShapePainter painter(10, 10);
  painter.Fill([](Vector2 q) { return Shape::Segment(q, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.2f); }, kRed);
  painter.Fill([](Vector2 q) { return Shape::Polygon(q, {}); }, kBlue);
  painter.Fill([](Vector2) { return std::nanf(""); }, kBlue);
  painter.Dot({2, 2}, 0, kBlue);
  const PixelImage image = painter.Finish();
  ExpectColor(image, 5, 5, kRed);
  ExpectColor(image, 4, 5, kRed);
  EXPECT_EQ(AlphaAt(image, 9, 9), 0);
  // A dot of no size between four pixels covers none of them.
  for (auto [x, y] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 2}, std::pair{2, 2}}) {
    EXPECT_EQ(AlphaAt(image, x, y), 0) << "at " << x << "," << y;
  }
}

}  // namespace
