// The level selection screen through its real scene: the level grid against stored
// progress and the kit settings, choosing a level, the store button, next and back.
#include <gtest/gtest.h>

#include "core/GameText.h"
#include "core/TMKSettings.h"
#include "kit/TMK_LevelSelection.h"
#include "kit/TMK_StoreManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFader.h"
#include "platform/ui/Text.h"
#include "scenes/UiStyle.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

// Both prefixes end in a slash, so a child's name is simply appended. kLevels is built from
// kScreen and has to stay below it, because constants in one source are initialised from top to
// bottom.
const std::string kScreen = "LevelCanvas/LevelSelection/";
const std::string kLevels = kScreen + "LevelsPanel/";
// The buttons are named "1" to "12", so loops over them start at 1 and include kButtons.
constexpr int kButtons = 12;

class LevelSelectionSceneTest : public ScreensFixture {
 protected:
  // Progress is stored before the scene is loaded, because the screen sets its locks and its
  // selected level from it. A test that needs other fields calls StoreProgress and Load itself.
  void Open(int storedLevel) {
    StoreProgress([storedLevel](SaveData& d) { d.Level = storedLevel; });
    Load("LevelSelection");
  }
  static TMK_LevelSelection* Screen() { return FindObjectOfType<TMK_LevelSelection>(); }
  static Button* LevelButton(int level) {
    GameObject* go = GameObject::Find(kLevels + std::to_string(level));
    return go ? go->GetComponent<Button>() : nullptr;
  }
  static bool NumberShown(int level) { return Shown(kLevels + std::to_string(level) + "/Number"); }
  static bool Highlighted(int level) { return Shown(kLevels + std::to_string(level) + "/HighlightState"); }
  // The levels a player can press.
  static std::vector<int> OpenLevels() {
    // Levels are added in rising order, so the result can be compared directly with Range().
    std::vector<int> open;
    for (int level = 1; level <= kButtons; ++level) {
      if (LevelButton(level)->interactable) open.push_back(level);
    }
    return open;
  }
  // Both ends are included: Range(1, 4) gives 1, 2, 3, 4. A from above to gives an empty list.
  static std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
};

// Each open level shows the stars it was best won with, lit in gold; locked ones show their
// padlock, and the two levels beyond the playable ones say they are still to come.
TEST_F(LevelSelectionSceneTest, OpenLevelsShowTheirBestStarsAndTheLastTwoAreComingSoon) {
  // Levels 1 to 3 have a star record and level 4 is reached without one, which makes it the open
  // level that is not yet won.
  StoreProgress([](SaveData& d) {
    d.Level = 4;
    d.LevelStars = {3, 1, 2};
  });
  Load("LevelSelection");
  RunFrames(1);
  // Counts the stars that exist, are active and are gold. A result of 0 can therefore mean unlit
  // stars or no stars at all, which is why level 4 is also checked with starsShown.
  auto lit = [](int level) {
    int n = 0;
    for (int i = 1; i <= SaveData::kMaxStars; ++i) {
      GameObject* star = GameObject::Find(kLevels + std::to_string(level) + "/Star" + std::to_string(i));
      if (star && star->activeSelf() && star->GetComponent<Image>()->color == UiStyle::Palette::Gold) ++n;
    }
    return n;
  };
  auto starsShown = [](int level) { return Shown(kLevels + std::to_string(level) + "/Star1"); };
  EXPECT_EQ(lit(1), 3);
  EXPECT_EQ(lit(2), 1);
  EXPECT_EQ(lit(3), 2);
  EXPECT_TRUE(starsShown(4));
  EXPECT_EQ(lit(4), 0) << "open, not won yet";
  for (int level = 5; level <= kButtons; ++level) {
    SCOPED_TRACE(level);
    EXPECT_FALSE(starsShown(level));
    EXPECT_TRUE(Shown(kLevels + std::to_string(level) + "/Padlock"));
    // With ten playable levels, level 10 is locked but has no such text, while 11 and 12 show it.
    const bool toCome = level > TMKSettings::GetPlayableLevels();
    EXPECT_EQ(Shown(kLevels + std::to_string(level) + "/ComingSoon"), toCome);
    if (toCome) {
      auto* text = GameObject::Find(kLevels + std::to_string(level) + "/ComingSoon")->GetComponent<Text>();
      EXPECT_EQ(text->text, "COMING SOON");
    }
  }
}

TEST_F(LevelSelectionSceneTest, LocksFollowTheStoredProgressAndThePlayableLevels) {
  struct Case {
    int storedLevel;
    bool lockLevels;
    std::vector<int> open;
    int selected;
  };
  // A stored level above the playable ones is held to the last of them: 15 opens 1 to 10 and
  // selects 10. With locking off the stored level 1 still decides the selection, though ten levels
  // are open.
  const Case cases[] = {
      {1, true, {1}, 1},             // fresh progress
      {4, true, Range(1, 4), 4},     // the furthest level reached is selected
      {15, true, Range(1, 10), 10},  // beyond the playable levels
      {1, false, Range(1, 10), 1},   // locking off: every playable level, level 1 selected
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.storedLevel << " lock " << c.lockLevels);
    Engine::Get().Reset();  // a later run on the same device
    // Set before Open, so that the scene is loaded with this case's locking.
    TMKSettings::Instance()->LockLevels = c.lockLevels;
    Open(c.storedLevel);
    EXPECT_EQ(OpenLevels(), c.open);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, c.selected);
    for (int level = 1; level <= kButtons; ++level) {
      const bool open = LevelButton(level)->interactable;
      // Locked buttons show their padlock and no number; open ones their number.
      EXPECT_EQ(NumberShown(level), open) << level;
      EXPECT_EQ(Shown(kLevels + std::to_string(level) + "/Padlock"), !open) << level;
      EXPECT_EQ(Highlighted(level), level == c.selected) << level;
    }
    EXPECT_EQ(GameObject::Find(kLevels + "1/Number")->GetComponent<Text>()->text, "1");
    // LevelInfo counts from 0 and levels from 1, so level 4 reads entry 3. The entries are text
    // keys, which GameText turns into the words of the current language.
    EXPECT_EQ(GameObject::Find(kScreen + "InfoPanel/InfoText")->GetComponent<Text>()->text,
              GameText::Get(Screen()->LevelInfo[static_cast<std::size_t>(c.selected - 1)]));
  }
}

TEST_F(LevelSelectionSceneTest, EveryLevelIsDescribedFromTheLevelBookInsideItsPanel) {
  Open(1);
  const std::vector<std::string>& info = Screen()->LevelInfo;
  // Fatal, because the lines below read info[0].
  ASSERT_EQ(info.size(), static_cast<std::size_t>(kButtons));
  const std::string english = GameText::In(Language::English, info[0]);
  const std::string chinese = GameText::In(Language::Chinese, info[0]);
  // With a start position of 0, rfind can match only at the very beginning, so the result 0 means
  // that the text starts with this heading. Any other text gives npos.
  EXPECT_EQ(english.rfind("<color=#FFCC40><b>First Spin  1:30</b></color>\n", 0), 0u) << english;
  EXPECT_NE(english.find(" · Now the gate on the left"), std::string::npos) << english;
  EXPECT_EQ(chinese.rfind("<color=#FFCC40><b>初次旋转  1:30</b></color>\n", 0), 0u) << chinese;
  EXPECT_NE(chinese.find("穿过发光的门 · 再穿过左边的门"), std::string::npos) << chinese;
  EXPECT_EQ(english.find("Learn the controls"), std::string::npos);
  EXPECT_EQ(chinese.find("熟悉操作"), std::string::npos);  // the tutorial step is not an ask
  Text* text = GameObject::Find(kScreen + "InfoPanel/InfoText")->GetComponent<Text>();
  // The height of the text's own box is the limit that every description has to keep to.
  const float room = text->GetComponent<RectTransform>()->sizeDelta.y;
  for (Language language : {Language::English, Language::Chinese}) {
    for (const std::string& key : info) {
      // Each text is put into the real component, so it is measured with the font size and width
      // used on screen. Twelve entries in two languages make 24 measurements.
      text->text = GameText::In(language, key);
      EXPECT_LE(text->preferredHeight(), room) << text->text;
    }
  }
}

TEST_F(LevelSelectionSceneTest, ChoosingAnotherOpenLevelMovesTheHighlightAndTheDescription) {
  Open(5);
  ASSERT_TRUE(Click(kLevels + "2"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
  EXPECT_TRUE(Highlighted(2));
  EXPECT_FALSE(Highlighted(5));
  // Choosing a lower level is not a loss of progress: levels 1 to 5 all stay open.
  EXPECT_EQ(OpenLevels(), Range(1, 5));
  EXPECT_EQ(GameObject::Find(kScreen + "InfoPanel/InfoText")->GetComponent<Text>()->text,
            GameText::Get(Screen()->LevelInfo[1]));
  // A locked level cannot be chosen.
  ASSERT_TRUE(Click(kLevels + "8"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
}

TEST_F(LevelSelectionSceneTest, NextThenBackStartsOneTransitionToPlayerSelection) {
  Open(3);
  ASSERT_TRUE(Click(kLevels + "3"));
  ASSERT_TRUE(Click(kScreen + "NextButton"));
  // These calls go straight to the handlers, so they arrive even if the fade already covers the
  // buttons. The first press has to win over both.
  Screen()->BackButton();
  Screen()->NextButton();
  EXPECT_EQ(GameManager::Instance().SessionStartScene, Scenes::LevelSelection);
  ASSERT_TRUE(RunUntilScene("PlayerSelection", 2.0f));
  // One more second gives a second transition, if one had been queued, the time to show itself as
  // a busy fader or another scene.
  RunSeconds(1.0f);
  EXPECT_FALSE(ScreenFader::Instance()->IsBusy());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "PlayerSelection");
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
}

TEST_F(LevelSelectionSceneTest, TheStoreOpensOverTheScreenAndTheBackKeyClosesItFirst) {
  StoreProgress([](SaveData& d) { d.Coins = 400; });
  Load("LevelSelection");
  const std::string coins = kScreen + "CoinPanel/Coins";
  EXPECT_EQ(GameObject::Find(coins)->GetComponent<Text>()->text, "400");
  ASSERT_TRUE(Click(kScreen + "StoreButton"));
  ASSERT_TRUE(Shown("Store/StorePanel"));
  EXPECT_EQ(Time::timeScale(), 1.0f);  // this screen's store does not stop time
  ASSERT_TRUE(Click("Store/StorePanel/Card/Item1"));
  ASSERT_TRUE(Click("Store/StorePanel/PurchasePrompt/Card/PurchaseButton"));
  // The price is not written into the test. It is enough that the label equals the live balance
  // and that the balance has fallen below 400.
  EXPECT_EQ(GameObject::Find(coins)->GetComponent<Text>()->text, std::to_string(SaveData::Instance->Coins));
  EXPECT_LT(SaveData::Instance->Coins, 400);
  // The first back key is used up by the open store, so the screen's own latch stays open. Only
  // the second one, with the store closed, starts the way back to the menu.
  Input::InjectBack();
  RunFrames(2);
  EXPECT_FALSE(Shown("Store/StorePanel"));
  EXPECT_FALSE(Screen()->StartLoadNextScene);
  Input::InjectBack();
  RunFrames(2);
  EXPECT_TRUE(Screen()->StartLoadNextScene);
  EXPECT_TRUE(RunUntilScene("MainMenu", 2.0f));
}

}  // namespace

namespace {

// Two rectangles are apart when one ends before the other begins on at least one axis. Touching
// edges count as apart: one that ends at x 100 and one that starts at x 100 pass.
bool Apart(const Rect& a, const Rect& b) {
  return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

}  // namespace

// Phones and tablets held either way, and nearly square windows: every level, the brief, the
// store and NEXT on screen, none lying over another.
TEST_F(LevelSelectionSceneTest, TheGridBriefStoreAndNextSitApartOnTallAndWideScreens) {
  for (Vector2 size : {Vector2{540, 960}, Vector2{960, 540}, Vector2{1200, 1600}, Vector2{1920, 1080},
                       Vector2{1280, 800}, Vector2{1200, 1000}, Vector2{1000, 1000}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    // The size is set before the scene is loaded, so each round builds the screen for its own
    // window shape.
    Input::SetScreenSize(size);
    Open(12);
    RunFrames(2);
    auto rect = [](const std::string& path) {
      return RectTransform::ScreenRectOf(GameObject::Find(kScreen + path)->transform());
    };
    // The brief, the store and NEXT take indexes 0 to 2 and level n takes n + 2, so a failure that
    // prints "3 and 4" concerns levels 1 and 2. The 15 rectangles make 105 pairs.
    std::vector<Rect> controls{rect("InfoPanel"), rect("StoreButton"), rect("NextButton")};
    for (int level = 1; level <= kButtons; ++level) controls.push_back(rect("LevelsPanel/" + std::to_string(level)));
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const Rect& r = controls[i];
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= size.x && r.y + r.height <= size.y) << i;
      for (std::size_t j = i + 1; j < controls.size(); ++j) EXPECT_TRUE(Apart(r, controls[j])) << i << " and " << j;
    }
  }
  // The screen size outlasts the scene, so it is put back to the tall size for whatever runs next.
  Input::SetScreenSize({540, 960});
}
