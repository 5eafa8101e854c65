// The text tables: both languages hold the same keys, the match's Chinese lines read exactly as
// the game gives them, and a missing or damaged table is named in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "core/GameText.h"
#include "core/Language.h"
#include "platform/device/Resources.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

using GameTextTest = TestWorld;

// Collects the numbered marks of a text, so "{0} ({1}/{2})" gives {0}, {1} and {2}. Being a set,
// it ignores order and repetition: a translation may move or repeat a value but not drop one or
// add another.
std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> found;
  const std::regex mark(R"(\{[0-9]+\})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

TEST_F(GameTextTest, BothTablesHoldTheSameKeysEachWithATextAndTheSameValues) {
  EXPECT_EQ(GameText::Problem(), std::nullopt);
  const std::vector<std::string> english = GameText::Keys(Language::English);
  const std::vector<std::string> chinese = GameText::Keys(Language::Chinese);
  // Guards the loop below, which would pass without checking anything if both tables loaded empty.
  EXPECT_GT(english.size(), 100u);
  // Compares the lists element by element, so Keys must also return both languages in the same
  // order.
  EXPECT_EQ(english, chinese) << "a key in one table and not in the other";
  for (const std::string& key : english) {
    SCOPED_TRACE(key);
    const std::string en = GameText::In(Language::English, key);
    const std::string zh = GameText::In(Language::Chinese, key);
    EXPECT_FALSE(en.empty());
    EXPECT_FALSE(zh.empty());
    EXPECT_EQ(Placeholders(en), Placeholders(zh)) << en << " | " << zh;
  }
}

TEST_F(GameTextTest, TheMatchsLinesReadExactlyAsGivenInChineseAndNaturallyInEnglish) {
  struct Line {
    // The values fill the numbered marks by position: in arena.joins "VIPER" is mark 0, and "0"
    // and "3" become the (0/3).
    const char* key;
    std::vector<std::string> values;
    const char* chinese;
    const char* english;
  };
  const Line lines[] = {
      {"arena.go", {}, "开", "GO!"},
      {"arena.joins",
       {"VIPER", "0", "3"},
       "<color=red>VIPER</color> 加入 (0/3)",
       "<color=red>VIPER</color> joins (0/3)"},
      {"arena.allIn", {}, "<color=red>完成 !</color>", "<color=red>Everyone is in!</color>"},
      {"arena.knockOutsFinal", {"2"}, "击败 : 2", "Knock-outs: 2"},
      {"arena.loss.by", {"VIPER"}, "你被 <color=red>VIPER</color> 击败!", "Knocked out by <color=red>VIPER</color>!"},
      {"arena.loss.self", {}, "你把自己弄昏了!", "You knocked yourself out!"},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(line.key);
    // In names its language outright, so both columns can be checked without touching the player's
    // setting.
    EXPECT_EQ(GameText::In(Language::Chinese, line.key, line.values), line.chinese);
    EXPECT_EQ(GameText::In(Language::English, line.key, line.values), line.english);
  }
  // Get follows the player's language.
  EXPECT_EQ(GameText::Get("arena.go"), "GO!");
  LanguageSetting::Set(Language::Chinese);
  EXPECT_EQ(GameText::Get("arena.go"), "开");
}

TEST_F(GameTextTest, AKeyNoTableHoldsShowsItselfAndIsLoggedOnce) {
  Log::Capture log;
  EXPECT_EQ(GameText::Get("no.such.text"), "no.such.text");
  // The second lookup returns the key again but must not log again, or a label that asks
  // repeatedly would flood the log.
  EXPECT_EQ(GameText::Get("no.such.text"), "no.such.text");
  EXPECT_EQ(log.Count(Log::Level::Error, "No text for no.such.text"), 1);
}

TEST_F(GameTextTest, TextsADataFileBringsReadInEachLanguageUntilTheTablesAreReadAgain) {
  // Takes the English text first and the Chinese second and enters both under one key, which keeps
  // the key lists equal for Problem.
  GameText::Add("kitLevel.Test.name", "Spiral", "螺旋");
  EXPECT_EQ(GameText::In(Language::English, "kitLevel.Test.name"), "Spiral");
  EXPECT_EQ(GameText::In(Language::Chinese, "kitLevel.Test.name"), "螺旋");
  EXPECT_EQ(GameText::Problem(), std::nullopt) << "added to both, so the tables still match";
  // Reading the tables again drops whatever was added, so the key has no text and shows itself.
  // Code that adds texts has to add them again after a reload.
  GameText::Reload();
  EXPECT_EQ(GameText::In(Language::English, "kitLevel.Test.name"), "kitLevel.Test.name");
}

struct TableCase {
  std::string name;
  std::string english;  // the file's text; empty: no file
  std::string chinese;
  std::string problem;  // a part of the one line, empty when sound
  friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }
};

// Points the asset root at a folder of its own, so each case decides which table files exist and
// what they hold.
class TableProblemTest : public TestWorld, public ::testing::WithParamInterface<TableCase> {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    root_ = dataDir + "/assets";
    std::filesystem::create_directories(root_ + "/resources/Text");
    Resources::SetAssetRoot(root_);
    // The reload has to follow the change of root, or the tables read earlier would stay in use.
    GameText::Reload();
  }
  // Undoes SetUp before the base class tears down. The second reload keeps a case's damaged tables
  // from reaching later tests.
  void TearDown() override {
    Resources::SetAssetRoot("");
    GameText::Reload();
    TestWorld::TearDown();
  }
  std::string root_;
};

TEST_P(TableProblemTest, IsNamedInOneLine) {
  const TableCase& c = GetParam();
  if (!c.english.empty()) {
    ASSERT_TRUE(TextFile::Write(root_ + "/resources/Text/en.json", c.english));
  }
  if (!c.chinese.empty()) {
    ASSERT_TRUE(TextFile::Write(root_ + "/resources/Text/zh.json", c.chinese));
  }
  const std::optional<std::string> problem = GameText::Problem();
  if (c.problem.empty()) {
    EXPECT_EQ(problem, std::nullopt);
    // Reading one text shows that the tables really came from this case's folder and that the
    // absence of a problem was not just left over from the game's own tables.
    EXPECT_EQ(GameText::In(Language::Chinese, "a"), "甲");
    return;
  }
  ASSERT_TRUE(problem);
  // Only a part of the message is compared, enough to tell which file or key is at fault without
  // fixing the full wording.
  EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
  EXPECT_EQ(problem->find('\n'), std::string::npos) << *problem;
}

// Forty nested arrays are valid JSON, so only a limit on depth can reject them. A plain array gets
// the "not one object of texts" message instead, which tells the two checks apart.
const std::string kDeep = std::string(40, '[') + std::string(40, ']');
// Each faulty row departs from the sound one in a single way, so the expected message can have
// only one cause.
const TableCase kTableCases[] = {
    {"sound", R"({"a": "one"})", R"({"a": "甲"})", ""},
    {"chinese missing", R"({"a": "one"})", "", "zh.json is missing"},
    {"english missing", "", R"({"a": "甲"})", "en.json is missing"},
    {"not json", R"({"a": "one")", R"({"a": "甲"})", "en.json is damaged"},
    {"nested too deep", kDeep, R"({"a": "甲"})", "en.json is damaged"},
    {"not an object", R"(["one"])", R"({"a": "甲"})", "not one object of texts"},
    {"a text that is a number", R"({"a": "one"})", R"({"a": 1})", "not a string: a"},
    {"a key only in english", R"({"a": "one", "b": "two"})", R"({"a": "甲"})", "Chinese text table lacks b"},
    {"a key only in chinese", R"({"a": "one"})", R"({"a": "甲", "c": "丙"})", "English text table lacks c"},
};
INSTANTIATE_TEST_SUITE_P(Cases, TableProblemTest, ::testing::ValuesIn(kTableCases), CaseName());

}  // namespace
