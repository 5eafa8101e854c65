/*
 * Runs RichText::Parse over a table of strings, comparing the text and style of each resulting
 * run, then tries the colour parser on its own. A tag changes the style from where it stands until
 * its end tag or the end of the text, and the style around it then returns. Markup that cannot be
 * understood stays in the text as typed.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"
#include "tests/support/CaseName.h"

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kBase{1, 1, 1, 1};

// The defaults describe an unstyled run, so a case lists just what differs. The size must match
// the one the test gives its base style, and the colour must match TextStyle's own default, which
// the test leaves alone.
struct Expected {
  std::string text;
  Color color = kBase;
  bool bold = false;
  bool italic = false;
  int size = 10;
};

struct ParseCase {
  const char* name;
  std::string input;
  std::vector<Expected> runs;
  // Lets GoogleTest print the case name instead of the raw bytes of the struct.
  friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoStyledRuns) {
  const ParseCase& c = GetParam();
  TextStyle base;
  base.size = 10;
  std::vector<TextRun> runs = RichText::Parse(c.input, base);
  // Stops the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i].text, c.runs[i].text);
    EXPECT_EQ(runs[i].style.color, c.runs[i].color);
    EXPECT_EQ(runs[i].style.bold, c.runs[i].bold);
    EXPECT_EQ(runs[i].style.italic, c.runs[i].italic);
    EXPECT_EQ(runs[i].style.size, c.runs[i].size);
  }
}

// End tags need not nest: in the bold and italic case, closing bold first leaves y italic. The
// named green is 128 / 255, darker than the full #00FF00 of kGreen.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        ParseCase{"Plain", "加入 (1/7)", {{"加入 (1/7)"}}},
        ParseCase{"WholeTextColoured", "<color=red>完成 !</color>", {{"完成 !", kRed}}},
        ParseCase{"ColouredName", "你被 <color=red>Bob</color> 击败!", {{"你被 "}, {"Bob", kRed}, {" 击败!"}}},
        ParseCase{"Nested",
                  "<color=yellow>a<color=#00FF00>b</color>c</color>",
                  {{"a", kYellow}, {"b", kGreen}, {"c", kYellow}}},
        ParseCase{"HexWithAlpha", "<color=#FF000080>x</color>", {{"x", {1, 0, 0, 128 / 255.0f}}}},
        ParseCase{"NameIsCaseBlindAndMayBeQuoted", "<color=\"Green\">g</color>", {{"g", {0, 128 / 255.0f, 0, 1}}}},
        ParseCase{"UnknownTagStaysText", "<foo>x</foo>", {{"<foo>x</foo>"}}},
        ParseCase{"BadColourStaysText", "<color=blurple>x</color>", {{"<color=blurple>x</color>"}}},
        ParseCase{"ShortHexStaysText", "<color=#F00>x</color>", {{"<color=#F00>x</color>"}}},
        ParseCase{"EndTagWithoutPartnerStaysText", "a</b>c", {{"a</b>c"}}},
        ParseCase{"OpenTagLastsToTheEnd", "a<b>bold", {{"a"}, {"bold", kBase, true}}},
        ParseCase{"EndTagClosesItsOwnKind",
                  "<b><i>x</b>y</i>z",
                  {{"x", kBase, true, true}, {"y", kBase, false, true}, {"z"}}},
        ParseCase{"SizeTag", "<size=20>big</size>small", {{"big", kBase, false, false, 20}, {"small"}}},
        ParseCase{"BadSizeStaysText", "<size=big>x</size>", {{"<size=big>x</size>"}}},
        ParseCase{"AngleBracketsInProse", "a < b > c", {{"a < b > c"}}}, ParseCase{"EmptyText", "", {}}),
    CaseName());

TEST(RichTextColor, NamesAndHexForms) {
  EXPECT_EQ(RichText::ParseColor("red"), kRed);
  EXPECT_EQ(RichText::ParseColor("yellow"), kYellow);
  EXPECT_EQ(RichText::ParseColor("#00ff00"), kGreen);
  EXPECT_EQ(RichText::ParseColor("#00FF00FF"), kGreen);
  // Five digits are too few, and a known name at the start of a longer word does not count.
  EXPECT_FALSE(RichText::ParseColor("#00ff0"));
  EXPECT_FALSE(RichText::ParseColor("#zzzzzz"));
  EXPECT_FALSE(RichText::ParseColor("reddish"));
  EXPECT_FALSE(RichText::ParseColor(""));
}

}  // namespace
