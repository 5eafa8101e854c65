// One language on every screen: the settings panel switches it and every text on screen
// follows at once; in either language every text fits its box on a phone held either way and
// on a tablet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arena/RB_AIManager.h"
#include "core/Enumerations.h"
#include "core/GameManager.h"
#include "core/GameText.h"
#include "core/Language.h"
#include "core/LocalizedText.h"
#include "kit/TMK_MainMenu.h"
#include "kit/TMK_StoreManager.h"
#include "platform/device/Input.h"
#include "platform/device/Preferences.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/scenes/ScreensFixture.h"
#include "tests/support/CaseName.h"

namespace {

const std::string kMenu = "MenuCanvas/MainMenu/";
// Must stay below kMenu: globals of one file are built in the order they are defined, and this one
// is put together from it.
const std::string kSettings = kMenu + "SettingsScreen/Card/";

class LanguageSceneTest : public ScreensFixture {
 protected:
  // Climbs from the object to its root, putting each parent's name in front, so a label three
  // levels down reads "MenuCanvas/MainMenu/Title". It needs no lookup by path, so it names hidden
  // objects as well.
  static std::string PathOf(const Transform* t) {
    std::string path = t->gameObject()->name();
    for (const Transform* p = t->parent(); p; p = p->parent()) path.insert(0, p->gameObject()->name() + "/");
    return path;
  }
  // A missing object gives "(no <path>)" instead of a crash, so a failed comparison prints which
  // path was not there. An object that is found must carry a Text.
  static std::string TextOf(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<Text>()->text : "(no " + path + ")";
  }
};

TEST_F(LanguageSceneTest, TheSettingsPanelSwitchesEveryTextOnScreenAtOnceAndKeepsTheChoice) {
  Load("MainMenu");
  ASSERT_TRUE(Click(kMenu + "SettingsButton"));
  EXPECT_TRUE(Shown(kSettings + "LanguageRow/EnglishButton/Chosen"));
  EXPECT_FALSE(Shown(kSettings + "LanguageRow/ChineseButton/Chosen"));
  // One label with what it must read in each language; the path has the form PathOf builds, from
  // the root down.
  struct Seen {
    std::string path;
    const char* english;
    const char* chinese;
  };
  const std::vector<Seen> seen = {
      {kMenu + "Title", "SPIN TOPS", "旋转陀螺"},
      {kMenu + "TitleShadow", "SPIN TOPS", "旋转陀螺"},
      {kMenu + "PlayButton/Label", "PLAY", "关卡模式"},
      {kMenu + "PlayButton/Caption", "10 levels", "共 10 关"},
      {"MenuCanvas/ArenaMenu/StartButton/Label", "BATTLE!", "对战！"},
      {kSettings + "Heading", "SETTINGS", "设置"},
      {kSettings + "LanguageRow/Label", "LANGUAGE", "语言"},
      {kSettings + "CameraShakeToggleRow/Label", "CAMERA SHAKE", "镜头晃动"},
      {kSettings + "SaveButton/Label", "SAVE", "保存"},
      // Hidden panels read in the new language when they open.
      {kMenu + "ExitScreen/Card/Heading", "LEAVING?", "要走了吗？"},
      {kMenu + "ResetScreen/Card/Body", "Coins, unlocked tops and levels start again from zero.",
       "金币、已解锁的陀螺和关卡都将从零开始。"},
  };
  // Hidden panels are not found by path: their labels are held from the start.
  std::vector<Ref<Text>> labels;
  // Scans all texts, hidden ones included, for each path. A path with no match leaves an empty
  // reference in its slot, so labels and seen keep the same indices.
  for (const Seen& s : seen) {
    Text* found = nullptr;
    for (Text* label : World::Get().FindObjectsOfType<Text>(true)) {
      if (PathOf(label->transform()) == s.path) found = label;
    }
    labels.emplace_back(found);
  }
  // The ASSERT leaves only this lambda: a missing label ends this round of checks, while the test
  // itself goes on.
  auto expectAll = [&](bool chinese) {
    for (std::size_t i = 0; i < seen.size(); ++i) {
      ASSERT_TRUE(labels[i]) << seen[i].path;
      EXPECT_EQ(labels[i]->text, chinese ? seen[i].chinese : seen[i].english) << seen[i].path;
    }
  };
  // The English baseline: without it, labels that were Chinese from the start would pass the check
  // after the switch.
  expectAll(false);

  ASSERT_TRUE(Click(kSettings + "LanguageRow/ChineseButton"));
  expectAll(true);
  EXPECT_TRUE(Shown(kSettings + "LanguageRow/ChineseButton/Chosen"));
  EXPECT_FALSE(Shown(kSettings + "LanguageRow/EnglishButton/Chosen"));
  EXPECT_TRUE(Shown(kMenu + "SettingsScreen")) << "the panel stays open";
  // Stored at once, as the comfort switches are, not at SAVE.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt(LanguageSetting::kKey), LanguageSetting::kStoredChinese);
  // Cancel keeps it: the language is not a volume to try out.
  ASSERT_TRUE(Click(kSettings + "CancelButton"));
  EXPECT_EQ(LanguageSetting::Current(), Language::Chinese);
  // The next screen opens in it.
  Load("LevelSelection");
  EXPECT_EQ(TextOf("LevelCanvas/LevelSelection/Title"), "关卡");

  // The screen is loaded again, so the mark on the Chinese button has to come from the kept
  // setting and not from the earlier click. Then the way back to English is checked.
  Load("MainMenu");
  ASSERT_TRUE(Click(kMenu + "SettingsButton"));
  EXPECT_TRUE(Shown(kSettings + "LanguageRow/ChineseButton/Chosen"));
  ASSERT_TRUE(Click(kSettings + "LanguageRow/EnglishButton"));
  EXPECT_EQ(TextOf(kMenu + "Title"), "SPIN TOPS");
  EXPECT_EQ(TextOf(kSettings + "Heading"), "SETTINGS");
  EXPECT_EQ(Preferences::GetInt(LanguageSetting::kKey), LanguageSetting::kStoredEnglish);
}

TEST_F(LanguageSceneTest, AMatchsLinesSwitchMidMatch) {
  Load("MainMenu");
  ASSERT_TRUE(Click("MenuCanvas/ArenaMenu/StartButton"));
  RB_AIManager* m = RB_AIManager::Instance();
  ASSERT_NE(m, nullptr);
  // One frame at a time, at most 300, so the loop stops on the first frame that shows GO! and the
  // switch below happens while it is still up.
  for (int i = 0; i < 60 * 5 && m->CountDown->text != "GO!"; ++i) RunFrames(1);
  ASSERT_EQ(m->CountDown->text, "GO!");
  EXPECT_EQ(TextOf("GameCanvas/TopBar/KnockOuts/Caption"), "KOs");
  LanguageSetting::Set(Language::Chinese);
  // No frame runs between Set and these checks: the labels have to change within the call itself.
  EXPECT_EQ(m->CountDown->text, "开");
  // Which line the log shows at this moment depends on how far the joining has come, so either is
  // accepted: a join line, known by its fixed middle part because the name and numbers around it
  // vary, or the finished line.
  EXPECT_TRUE(m->LogText->text.find(" 加入 (") != std::string::npos || m->LogText->text == "<color=red>完成 !</color>")
      << m->LogText->text;
  EXPECT_EQ(TextOf("GameCanvas/TopBar/KnockOuts/Caption"), "击败");
  // The shadow is checked only after two more frames, unlike the labels above, which must change
  // at once.
  RunFrames(2);
  EXPECT_EQ(TextOf("GameCanvas/Counter/CountDownShadow"), "开") << "the shadow follows its label";
}

// Every text of every screen, panels opened, in one language at one size.
struct FitCase {
  std::string name;
  Language language;
  Vector2 size;
  // GoogleTest finds this by its name and prints the case's name in place of its raw bytes.
  friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

// Each test loads a screen, fills labels with long texts where play would write them, and opens
// hidden panels through CheckWith; every measurement ends in CheckTextsInView. Deriving from
// LanguageSceneTest brings its helpers, not its tests.
class EveryTextFitsTest : public LanguageSceneTest, public ::testing::WithParamInterface<FitCase> {
 protected:
  void SetUp() override {
    LanguageSceneTest::SetUp();
    // Language and size are both in place before a test loads its first scene.
    LanguageSetting::Set(GetParam().language);
    Input::SetScreenSize(GetParam().size);
  }
  void TearDown() override {
    // The screen size outlives the fixture, so it is put back before the next test can start with
    // a tablet's.
    Input::SetScreenSize({540, 960});
    LanguageSceneTest::TearDown();
  }
  // Shows the objects of these names (hidden panels), checks every text in view, hides them.
  void CheckWith(const std::vector<std::string>& names) {
    // Holds only what this call switched on, so panels that were already open stay open at the
    // end.
    std::vector<GameObject*> shown;
    for (Transform* t : World::Get().FindObjectsOfType<Transform>(true)) {
      GameObject* go = t->gameObject();
      for (const std::string& name : names) {
        // Compares the object's own flag, not whether it is visible: a panel inside a hidden
        // parent shows only if the parent is named too or already on. Every hidden object with the
        // name is opened, wherever it sits, and a name given twice still adds it once.
        if (go->name() == name && !go->activeSelf()) {
          go->SetActive(true);
          shown.push_back(go);
        }
      }
    }
    // Catches a renamed panel, which would otherwise leave the check to pass on the screen behind
    // it.
    ASSERT_FALSE(shown.empty()) << names.front();
    RunFrames(2);
    CheckTextsInView();
    for (GameObject* go : shown) go->SetActive(false);
  }
  // Measures the labels as they stand, in the units of their own boxes, with half a unit of
  // tolerance. Empty and hidden labels are skipped.
  void CheckTextsInView() {
    int checked = 0;
    for (Text* label : World::Get().FindObjectsOfType<Text>()) {
      if (label->text.empty() || !label->gameObject()->activeInHierarchy()) continue;
      ++checked;
      const Vector2 room = label->GetComponent<RectTransform>()->rect().size();
      const std::string where = PathOf(label->transform()) + ": " + label->text + " in " + std::to_string(room.x) +
                                " x " + std::to_string(room.y);
      // Wrapped text can only outgrow its box downwards, so its height is measured, then each
      // word's width. Other text is measured across, and only when its font size is above 20: at
      // 21 it must fit, at 20 it is not measured.
      if (label->horizontalOverflow == Text::HorizontalWrapMode::Wrap) {
        EXPECT_LE(label->preferredHeight(), room.y + 0.5f) << where;
        // Nor is a word broken in two to make it fit.
        const std::string whole = label->text;
        // The preferred width belongs to the label's current text, so each word is put into the
        // label in turn to be measured with its font and size. The words come from a copy because
        // the label's text is overwritten meanwhile.
        for (const std::string& word : LatinWords(whole)) {
          label->text = word;
          EXPECT_LE(label->preferredWidth(), room.x + 0.5f) << where << " (" << word << ")";
        }
        // Put back before the next label, or the screen would go on showing the last word alone.
        label->text = whole;
      } else if (label->fontSize > 20) {
        // A title shrinks to its box, down to the smallest size.
        EXPECT_LE(label->preferredWidth(), room.x + 0.5f) << where;
      }
    }
    // A screen that showed no text at all would otherwise pass.
    EXPECT_GT(checked, 0);
  }
  // The words of a text written with spaces, its rich-text tags left out.
  static std::vector<std::string> LatinWords(const std::string& text) {
    // "<color=red>完成 !</color>" gives just "!": the tag is skipped, 完成 is dropped at the space,
    // and "!" is kept at the end.
    std::vector<std::string> words;
    std::string word;
    bool inTag = false;
    // The added space closes the last word, which would otherwise never be stored.
    for (char c : text + " ") {
      // The order of these three tests keeps both brackets out of the word: the tag opens before
      // the character is added and closes after it. A tag inside a word does not split it.
      if (c == '<') inTag = true;
      if (!inTag && c != ' ' && c != '\n') word += c;
      if (c == '>') inTag = false;
      if ((c == ' ' || c == '\n') && !word.empty()) {
        // Chinese breaks between any two characters: only words of the Latin alphabet count.
        if (std::all_of(word.begin(), word.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
          // Reached only when every byte is below 0x80. The bytes are compared unsigned because,
          // where char is signed, those of a Chinese character are negative and would pass as
          // Latin. A word mixing both is dropped whole.
          words.push_back(word);
        }
        word.clear();
      }
    }
    return words;
  }
  // Hands every label the longest text it shows in play.
  static void Fill(const std::string& name, const Words& words) {
    // Goes by object name alone and includes hidden labels, so a panel can be filled before
    // CheckWith opens it.
    for (Text* label : World::Get().FindObjectsOfType<Text>(true)) {
      if (label->gameObject()->name() == name) LocalizedText::Show(label, words);
    }
  }
};

TEST_P(EveryTextFitsTest, OnTheMenuTheArenaAndTheirPanels) {
  Load("MainMenu");
  CheckTextsInView();
  CheckWith({"SettingsScreen"});
  CheckWith({"ExitScreen"});
  CheckWith({"ResetScreen"});
  World::Get().FindObjectsOfType<TMK_MainMenu>().front()->PrivacyDialogue();
  RunFrames(2);
  CheckTextsInView();
  // The match: its counters, lines and result with the longest texts it writes.
  ASSERT_TRUE(Click("MenuCanvas/ArenaMenu/StartButton"));
  // Filled after the match has started, when its labels exist, and before the panels holding them
  // are opened and measured.
  Fill("LogText", Say("arena.joins", {"LIGHTNING", "7", "7"}));
  Fill("GameLooseText", Say("arena.loss.by", {"LIGHTNING"}));
  Fill("KillsFinal", Say("arena.knockOutsFinal", {"12"}));
  CheckWith({"Log", "Counter", "SteerHint", "PlayerTag", "KnockOutPopup"});
  CheckWith({"PausePanel"});
  // The two results share one panel, so GameComplete is named both times: CheckWith hides it again
  // after the first.
  CheckWith({"GameComplete", "Win"});
  CheckWith({"GameComplete", "Loose"});
  // The store and its question.
  ASSERT_TRUE(TMK_StoreManager::Instance);
  TMK_StoreManager::Instance->OpenStore(false);
  RunFrames(2);
  CheckTextsInView();
  TMK_StoreManager::Instance->ShowItemPurchasePrompt("store.bullets", "150", "onehundred_bullets",
                                                     CurrencyTypes::Coins);
  Fill("Notice", Say("store.notEnoughCoins"));
  RunFrames(2);
  CheckTextsInView();
}

TEST_P(EveryTextFitsTest, OnTheLevelAndTopScreens) {
  Load("LevelSelection");
  CheckTextsInView();
  // Stored before the load, so the screen opens for a player with no coins.
  StoreProgress([](SaveData& d) { d.Coins = 0; });
  Load("PlayerSelection");
  CheckTextsInView();
  // With the check above, four presses make five views measured.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(Click("PlayerCanvas/PlayerSelection/NextPlayer"));
    CheckTextsInView();
  }
}

TEST_P(EveryTextFitsTest, InALevelAndItsPanels) {
  for (GameMode mode : {GameMode::LevelMode, GameMode::SurvivalMode}) {
    SCOPED_TRACE(mode == GameMode::LevelMode ? "levels" : "survival");
    // Set straight into the session before the load, in place of the walk through the menu and
    // selection screens.
    GameManager::Instance().CurrentGameMode = mode;
    GameManager::Instance().SessionStartScene = Scenes::MainMenu;
    Load("GamePlay");
    CheckTextsInView();  // the brief over the level
    // Filled anew in each mode, since every load brings new labels.
    Fill("Summary", Say("level.survivalSummary",
                        {AsIs("12:34"), AsIs("4/4"), Say("level.survival.best", {"12:34"}), AsIs("1200")}));
    Fill("ReasonText", Say("reason.edge"));
    Fill("ObjectiveText", Say("objective.secondsLeft", {Say("kitLevel.Level10.objective2"), AsIs("30")}));
    for (const char* panel : {"PauseScreen", "LevelComplete", "LevelFailed", "GameComplete", "SettingsScreen",
                              "TutorialPanel", "Instruction1", "Instruction2", "Instruction3"}) {
      SCOPED_TRACE(panel);
      // The failed screen is measured with its reason panel, the others with the rewards panel.
      // CheckTextsInView passes over a rewards panel whose parent is hidden.
      CheckWith({panel, std::string(panel) == "LevelFailed" ? "ReasonPanel" : "RewardsPanel"});
    }
  }
}

// Two languages times three sizes make six cases, such as "English at 540 by 960": a phone
// upright, the same phone on its side, and a tablet.
std::vector<FitCase> FitCases() {
  std::vector<FitCase> cases;
  for (Language language : {Language::English, Language::Chinese}) {
    for (Vector2 size : {Vector2{540, 960}, Vector2{960, 540}, Vector2{1200, 1600}}) {
      // The casts keep the names short: to_string on the float itself would write 540.000000.
      // Language and size together make each name unique, as GoogleTest requires.
      cases.push_back({std::string(language == Language::Chinese ? "Chinese" : "English") + " at " +
                           std::to_string(static_cast<int>(size.x)) + " by " + std::to_string(static_cast<int>(size.y)),
                       language, size});
    }
  }
  return cases;
}
INSTANTIATE_TEST_SUITE_P(Cases, EveryTextFitsTest, ::testing::ValuesIn(FitCases()), CaseName());

}  // namespace
