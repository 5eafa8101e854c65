/*
 * Checks painted images pixel by pixel at places where the expected colour can be worked out by
 * hand. Most samples sit in the middle of a cell, band or sector, away from the softened edges,
 * and a few sit right on an edge to check the blend. Noise has no such fixed colours, so it is
 * judged by repeatability, contrast and how well it tiles.
 */
#include "platform/render/ProceduralTexture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
const Color kRed{1, 0, 0};
const Color kBlue{0, 0, 1};

// The default tolerance of 0.02 is about 5 steps of 255 in each channel.
void ExpectColor(const PixelImage& img, int x, int y, Color c, float tolerance = 0.02f) {
  Color got = img.Get(x, y);
  EXPECT_NEAR(got.r, c.r, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.g, c.g, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.b, c.b, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.a, c.a, tolerance) << "at " << x << "," << y;
}

TEST(ProceduralTextureTest, GradientsRunFromOneColourToTheOther) {
  PixelImage v = ProceduralTexture::LinearGradient(8, 100, kRed, kBlue);
  ExpectColor(v, 4, 0, kRed);
  ExpectColor(v, 4, 99, kBlue);
  // Colours are taken at pixel centres: row 50 of 100 lies at (50 + 0.5) / 100 = 0.505.
  ExpectColor(v, 0, 50, Color::Lerp(kRed, kBlue, 0.505f));
  PixelImage h = ProceduralTexture::LinearGradient(100, 8, kRed, kBlue, false);
  ExpectColor(h, 0, 4, kRed);
  ExpectColor(h, 99, 4, kBlue);

  // An odd size puts pixel 50 exactly in the centre. The corner lies beyond the circle and takes
  // the outer colour whole.
  PixelImage r = ProceduralTexture::RadialGradient(101, kRed, {0, 0, 1, 0});
  ExpectColor(r, 50, 50, kRed);
  ExpectColor(r, 0, 0, {0, 0, 1, 0});
}

TEST(ProceduralTextureTest, PatternsAlternateWithSoftEdges) {
  PixelImage checker = ProceduralTexture::Checker(64, 4, kRed, kBlue);
  // Cells are 64 / 4 = 16 pixels wide, so 8 and 24 are the middles of the first two.
  ExpectColor(checker, 8, 8, kRed);
  ExpectColor(checker, 24, 8, kBlue);
  ExpectColor(checker, 8, 24, kBlue);
  ExpectColor(checker, 24, 24, kRed);
  // A pixel that an edge cuts in half is half of each colour.
  PixelImage halfCells = ProceduralTexture::Checker(50, 4, kRed, kBlue);
  ExpectColor(halfCells, 6, 6, kRed);
  ExpectColor(halfCells, 18, 6, kBlue);
  // Cells are 50 / 4 = 12.5 pixels wide, so the edge runs through the middle of pixel 12, which
  // spans 12 to 13.
  ExpectColor(halfCells, 12, 6, {0.5f, 0, 0.5f});

  PixelImage stripes = ProceduralTexture::Stripes(80, 10, kRed, kBlue, 4);
  for (int band = 0; band < 8; ++band) ExpectColor(stripes, band * 10 + 5, 5, band % 2 ? kBlue : kRed);

  // The colour changes every 10 pixels of radius, so 15 and 25 fall in the middle of the second
  // and third bands.
  PixelImage rings = ProceduralTexture::Rings(200, kRed, kBlue, 5);
  ExpectColor(rings, 100, 100, kRed);
  ExpectColor(rings, 100 + 15, 100, kBlue);
  ExpectColor(rings, 100 + 25, 100, kRed);

  PixelImage rays = ProceduralTexture::Rays(200, kRed, kBlue, 4);
  // Eight sectors of 45 degrees: the middles of two neighbours.
  ExpectColor(rays, 173, 130, kRed);
  ExpectColor(rays, 130, 173, kBlue);
}

TEST(ProceduralTextureTest, NoiseFollowsItsSeedAndTiles) {
  PixelImage one = ProceduralTexture::Noise(64, Color::black(), Color::white(), 4, 7);
  PixelImage same = ProceduralTexture::Noise(64, Color::black(), Color::white(), 4, 7);
  PixelImage other = ProceduralTexture::Noise(64, Color::black(), Color::white(), 4, 8);
  EXPECT_EQ(one.rgba(), same.rgba());
  EXPECT_NE(one.rgba(), other.rgba());

  // The extremes start reversed so that the first pixel replaces both; seam keeps the largest step
  // found in a row between columns 63 and 0.
  float low = 1, high = 0, seam = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      low = std::min(low, one.Get(x, y).r);
      high = std::max(high, one.Get(x, y).r);
    }
    // The right edge runs on into the left one as smoothly as neighbours inside do.
    seam = std::max(seam, std::fabs(one.Get(63, y).r - one.Get(0, y).r));
  }
  EXPECT_GT(high - low, 0.3f) << "visible variation";
  EXPECT_LT(seam, 0.12f);
}

TEST(ProceduralTextureTest, CompositePaintsByAlpha) {
  PixelImage base(4, 4, kRed);
  PixelImage over(4, 4, {0, 0, 1, 0.5f});
  ProceduralTexture::Composite(base, over);
  // Half of the blue replaces half of the red, and the opaque base stays opaque.
  ExpectColor(base, 1, 1, {0.5f, 0, 0.5f, 1});
  PixelImage wrongSize(2, 2, kBlue);
  // An overlay of another size leaves the base as it was.
  ProceduralTexture::Composite(base, wrongSize);
  ExpectColor(base, 1, 1, {0.5f, 0, 0.5f, 1});
}
}  // namespace
