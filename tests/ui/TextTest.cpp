/*
 * Checks font lookup and text layout against the fonts installed on the machine. A family name
 * resolves to a list of faces, a codepoint picks one of them, and a layout made from a string and
 * its settings reports lines and sizes or is rasterized to RGBA bytes that are summed or compared.
 * Expected sizes are mostly measured from another layout in the same test, not written down as
 * pixel counts.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextLayout.h"

namespace {

// Tests below count on the defaults for the rest: rich text on and no wrap width.
TextSettings Settings(int size = 40) {
  TextSettings s;
  s.style.size = size;
  return s;
}

// Sum of alpha over a region of the image.
long Coverage(const TextImage& image, int x0, int x1) {
  long sum = 0;
  // Four bytes a pixel, alpha last: x 2, y 1 in an image 10 wide is byte (10 + 2) * 4 + 3 = 51.
  // Column x1 itself is left out.
  for (int y = 0; y < image.height; ++y) {
    for (int x = x0; x < x1; ++x) sum += image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
  }
  return sum;
}

// The glyph image of one codepoint in a face, alpha only.
std::vector<std::uint8_t> GlyphAlpha(TTF_Font* font, char32_t cp, int& w, int& h) {
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  EXPECT_NE(rendered, nullptr);
  // EXPECT does not leave the function, so a failed render returns here with w and h untouched;
  // callers start them at 0.
  if (!rendered) return {};
  // On a little-endian machine this format lies in memory as R, G, B, A, which puts alpha at byte
  // 3.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  w = s->w;
  h = s->h;
  std::vector<std::uint8_t> alpha;
  // Rows are found by pitch, which may exceed w * 4; the copy has no padding, so two glyphs can be
  // compared as vectors.
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x)
      alpha.push_back(static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]);
  }
  SDL_FreeSurface(s);
  return alpha;
}

TEST(Fonts, ArialIsLiberationSans) {
  Log::Capture log;
  const FontFamily& arial = FontLibrary::Get().Resolve("Arial");
  ASSERT_FALSE(arial.faces.empty());
  EXPECT_EQ(arial.faces.front().family, "Liberation Sans");
  EXPECT_NE(arial.faces.front().file.find("LiberationSans-Regular"), std::string::npos);
  // A family served by a face of another name still counts as installed, hence no warning.
  EXPECT_TRUE(arial.installed);
  EXPECT_FALSE(log.AnyContaining("not installed"));
}

TEST(Fonts, MissingFamilyIsLoggedOnceAndFallsBack) {
  Log::Capture log;
  const FontFamily& missing = FontLibrary::Get().Resolve("No Such Font Family 42");
  FontLibrary::Get().Resolve("No Such Font Family 42");
  EXPECT_FALSE(missing.installed);
  ASSERT_FALSE(missing.faces.empty());
  // Two lookups, one warning: the second is silent. The message names the first fallback face.
  EXPECT_EQ(log.Count(Log::Level::Warning, "Font \"No Such Font Family 42\" is not installed; using \"" +
                                               missing.faces.front().family + "\" instead"),
            1);

  TextSettings s = Settings();
  s.font = "No Such Font Family 42";
  TextImage image = TextLayout("Still readable", s).Rasterize();
  ASSERT_GT(image.width, 0);
  EXPECT_GT(Coverage(image, 0, image.width), 0);
}

TEST(Fonts, ChineseGlyphsComeFromAFaceThatHasThem) {
  FontLibrary& fonts = FontLibrary::Get();
  const FontFamily& arial = fonts.Resolve("Arial");
  // U+10FFFD is a private-use codepoint no installed font draws: every face shows its box.
  const std::u32string chinese = U"你被击败开完成加入分发广告奖励";
  for (char32_t cp : chinese) {
    SCOPED_TRACE(static_cast<unsigned>(cp));
    const FontFace& face = arial.faces[fonts.FaceFor(arial, cp)];
    EXPECT_NE(face.family, "Liberation Sans");
    TTF_Font* font = fonts.Open(face, 48).Use();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp));
    int gw = 0, gh = 0, bw = 0, bh = 0;
    std::vector<std::uint8_t> glyph = GlyphAlpha(font, cp, gw, gh);
    std::vector<std::uint8_t> box = GlyphAlpha(font, 0x10fffd, bw, bh);
    // Having the glyph is not enough, its pixels must differ from the box. The sizes are compared
    // too, since 10 x 20 and 20 x 10 images could hold equal bytes.
    EXPECT_FALSE(gw == bw && gh == bh && glyph == box) << "drawn as the missing-glyph box";
    // More than 20 fairly opaque pixels rule out a blank glyph.
    EXPECT_GT(std::count_if(glyph.begin(), glyph.end(), [](std::uint8_t a) { return a > 128; }), 20);
  }
  // Latin stays in the Latin face.
  EXPECT_EQ(arial.faces[fonts.FaceFor(arial, 'A')].family, "Liberation Sans");
}

// One open face serves every size: a layout laid out, then another size used, then the
// first measured and drawn again gives the same as on its own, Latin and Chinese alike.
TEST(TextLayoutTest, SizesSharingAFaceDoNotDisturbEachOther) {
  for (const char* text : {"MMM mmm", "开始对战 BATTLE"}) {
    SCOPED_TRACE(text);
    const TextImage alone = TextLayout(text, Settings(24)).Rasterize();
    ASSERT_GT(alone.width, 0);
    // The order matters: small is laid out first, large is then laid out and drawn, and only after
    // that is small measured and drawn.
    TextLayout small(text, Settings(24));
    const TextLayout large(text, Settings(60));
    const TextImage big = large.Rasterize();
    // 60 / 24 is 2.5, so asking for more than 2 leaves room for rounding.
    EXPECT_GT(big.width, alone.width * 2);
    EXPECT_EQ(small.width(), static_cast<float>(alone.width));
    const TextImage again = small.Rasterize();
    EXPECT_EQ(again.width, alone.width);
    EXPECT_EQ(again.height, alone.height);
    EXPECT_EQ(again.rgba, alone.rgba);
  }
}

TEST(TextLayoutTest, ColourTagsColourTheirGlyphs) {
  TextImage image = TextLayout("<color=red>MMM</color><color=#00FF00>MMM</color>", Settings()).Rasterize();
  ASSERT_GT(image.width, 0);
  long red = 0, green = 0, otherHalfRed = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      if (p[3] < 200) continue;
      // Both runs hold the same letters, so the colours should meet at the middle. Faint edge
      // pixels were skipped above.
      bool left = x < image.width / 2;
      if (p[0] > 200 && p[1] < 50 && p[2] < 50) (left ? red : otherHalfRed)++;
      if (!left && p[1] > 200 && p[0] < 50 && p[2] < 50) green++;
    }
  }
  EXPECT_GT(red, 100);
  EXPECT_GT(green, 100);
  EXPECT_EQ(otherHalfRed, 0);
}

TEST(TextLayoutTest, TagsShowAsTypedWhenRichTextIsOff) {
  TextSettings s = Settings(30);
  float tagged = TextLayout("<color=red>x</color>", s).width();
  s.richText = false;
  float literal = TextLayout("<color=red>x</color>", s).width();
  EXPECT_NEAR(tagged, TextLayout("x", Settings(30)).width(), 1);
  // Typed out, the string has 20 characters against one visible x; a factor of 5 allows for narrow
  // letters.
  EXPECT_GT(literal, tagged * 5);
}

TEST(TextLayoutTest, WrapsAtSpacesAndBetweenChineseCharacters) {
  TextSettings s = Settings(30);
  float single = TextLayout("one two three four five six", s).width();
  // Text 250 wide gets lines of at most 100, and two of those cannot hold it.
  s.wrapWidth = single / 2.5f;
  TextLayout wrapped("one two three four five six", s);
  EXPECT_GE(wrapped.lineCount(), 3);
  EXPECT_LE(wrapped.width(), s.wrapWidth);

  TextSettings cjk = Settings(30);
  float row = TextLayout("你被击败你被击败", cjk).width();
  // No spaces to break at here. With a row of 240 the limit is 121: four characters of 30 fit, a
  // fifth does not.
  cjk.wrapWidth = row / 2 + 1;
  TextLayout chinese("你被击败你被击败", cjk);
  EXPECT_EQ(chinese.lineCount(), 2);
  EXPECT_LE(chinese.width(), cjk.wrapWidth);
}

// A full stop or comma never starts a line alone: it goes down with the character before it.
TEST(TextLayoutTest, ChinesePunctuationStaysWithTheCharacterBeforeIt) {
  TextSettings s = Settings(30);
  const float row = TextLayout("你被击败你被击败", s).width();
  for (const char* mark : {"。", "，", "！"}) {
    SCOPED_TRACE(mark);
    s.wrapWidth = row + 1;  // the eight characters fit, their mark does not
    TextLayout layout(std::string("你被击败你被击败") + mark, s);
    EXPECT_EQ(layout.lineCount(), 2);
    // The line count would be 2 even if the mark went down alone. Only the width tells: the first
    // line must have lost its eighth character.
    EXPECT_LT(layout.width(), row) << "the last character went down with its mark";
  }
}

TEST(TextLayoutTest, OverflowKeepsOneLineAndHardBreaksStillBreak) {
  TextSettings s = Settings(30);
  EXPECT_EQ(TextLayout("one two three four five six seven eight nine ten", s).lineCount(), 1);
  TextLayout broken("first\nsecond\n\nfourth", s);
  // The empty line between two breaks counts, while an empty string below has no line at all.
  EXPECT_EQ(broken.lineCount(), 4);
  EXPECT_EQ(TextLayout("", s).lineCount(), 0);
  EXPECT_EQ(TextLayout("", s).Rasterize().width, 0);
}

TEST(TextLayoutTest, AWordLongerThanTheLineBreaksInsideIt) {
  TextSettings s = Settings(30);
  float w = TextLayout("Supercalifragilistic", s).width();
  s.wrapWidth = w / 3;
  TextLayout layout("Supercalifragilistic", s);
  EXPECT_GE(layout.lineCount(), 3);
  EXPECT_LE(layout.width(), s.wrapWidth);
}

TEST(TextLayoutTest, LineSpacingAndTruncation) {
  TextSettings s = Settings(30);
  TextLayout single("a\nb\nc", s);
  s.lineSpacing = 2;
  TextLayout doubled("a\nb\nc", s);
  // Spacing scales the whole line height, not just the gaps: three lines go from 3 units to 6,
  // where wider gaps alone would give 5.
  EXPECT_FLOAT_EQ(doubled.height(), single.height() * 2);

  TextSettings t = Settings(30);
  TextLayout cut("a\nb\nc", t);
  float line = cut.height() / 3;
  // With lines of 35 the limit is 71, enough for two but not for the 105 of three.
  cut.Truncate(line * 2 + 1);
  EXPECT_EQ(cut.lineCount(), 2);
  cut.Truncate(1);  // too small for any line: the first one stays
  EXPECT_EQ(cut.lineCount(), 1);
}

TEST(TextLayoutTest, AlignmentPlacesShortLines) {
  TextSettings s = Settings(40);
  s.alignment = TextAnchor::UpperRight;
  TextImage right = TextLayout("MMMMMMMM\nI", s).Rasterize();
  s.alignment = TextAnchor::UpperLeft;
  TextImage left = TextLayout("MMMMMMMM\nI", s).Rasterize();
  ASSERT_EQ(right.width, left.width);
  // The lower half holds just the second line, the lone I. The row of Ms sets the image width and
  // would otherwise put ink in both outer quarters.
  auto lowerHalf = [](const TextImage& img, int x0, int x1) {
    long sum = 0;
    for (int y = img.height / 2; y < img.height; ++y) {
      for (int x = x0; x < x1; ++x) sum += img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3];
    }
    return sum;
  };
  int quarter = right.width / 4;
  EXPECT_EQ(lowerHalf(right, 0, quarter), 0);
  EXPECT_GT(lowerHalf(right, right.width - quarter, right.width), 0);
  EXPECT_GT(lowerHalf(left, 0, quarter), 0);
  EXPECT_EQ(lowerHalf(left, left.width - quarter, left.width), 0);
}

TEST(TextLayoutTest, SizeFollowsTheCanvasScale) {
  TextSettings s = Settings(40);
  float full = TextLayout("Scale", s).width();
  s.pixelsPerUnit = 0.5f;
  float half = TextLayout("Scale", s).width();
  // Widths are in pixels, so half the scale gives about half the width: for 100, anything from 42
  // to 58 passes.
  EXPECT_NEAR(half, full / 2, full * 0.08f);
}

TEST(TextLayoutTest, MalformedUtf8DoesNotStopTheText) {
  TextLayout layout(std::string("ok\xff\xfe ok"), Settings(30));
  EXPECT_EQ(layout.lineCount(), 1);
  // Neither byte can occur in valid UTF-8. The text after them is kept and they take up width
  // themselves, so the line is wider than the plain words.
  EXPECT_GT(layout.width(), TextLayout("ok ok", Settings(30)).width());
}

}  // namespace
