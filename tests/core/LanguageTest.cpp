// The language: picked once from the system's preferred languages and kept, a stored choice
// winning from then on; labels showing a key follow a change at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/GameText.h"
#include "core/Language.h"
#include "core/LocalizedText.h"
#include "platform/device/Preferences.h"
#include "platform/device/SystemLocale.h"
#include "platform/device/TextFile.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

using LanguageTest = TestWorld;

TEST_F(LanguageTest, TheSystemsFirstLanguageTheGameSpeaksIsTaken) {
  struct Case {
    std::vector<std::string> preferred;
    Language expected;
  };
  // The list is searched in order of preference. {"fr", "zh"} passes over French and gives
  // Chinese, {"en", "zh"} stops at English, and a list with no match, or an empty one, falls back
  // to English.
  const Case cases[] = {
      {{}, Language::English},           {{"zh"}, Language::Chinese},       {{"en"}, Language::English},
      {{"en", "zh"}, Language::English}, {{"fr", "zh"}, Language::Chinese}, {{"de", "fr"}, Language::English},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.preferred));
    EXPECT_EQ(LanguageSetting::ForSystem(c.preferred), c.expected);
  }
}

TEST_F(LanguageTest, TheFirstStartStoresItsChoiceAtOnceAndAStoredChoiceWinsAfterwards) {
  EXPECT_FALSE(LanguageSetting::Chosen());
  EXPECT_EQ(LanguageSetting::Current(), Language::English) << "nothing stored reads in English";
  // Chooses only when no valid choice is stored, and writes the result itself. That is why the
  // later call with "en" changes nothing.
  LanguageSetting::ChooseOnFirstStart({"zh"});
  EXPECT_EQ(LanguageSetting::Current(), Language::Chinese);
  // On disk at once, not at the next save.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt(LanguageSetting::kKey), LanguageSetting::kStoredChinese);
  // The system changes its language later: the player's stays.
  LanguageSetting::ChooseOnFirstStart({"en"});
  EXPECT_EQ(LanguageSetting::Current(), Language::Chinese);
  // An explicit Set replaces the stored choice and is written at once too, as the reload shows.
  LanguageSetting::Set(Language::English);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt(LanguageSetting::kKey), LanguageSetting::kStoredEnglish);
}

TEST_F(LanguageTest, AStoredNumberOfNoLanguageIsChosenAgain) {
  // 7 is neither kStoredChinese nor kStoredEnglish. Such a value counts as no choice: reading
  // gives English, and the next first-start call may pick again.
  Preferences::SetInt(LanguageSetting::kKey, 7);
  EXPECT_FALSE(LanguageSetting::Chosen());
  EXPECT_EQ(LanguageSetting::Current(), Language::English);
  LanguageSetting::ChooseOnFirstStart({"zh"});
  EXPECT_EQ(LanguageSetting::Current(), Language::Chinese);
}

// The environment as a Linux desktop sets it; SDL reads it on every query.
class LocaleEnvironment {
 public:
  // Saves and clears all four variables before setting two, so a LANGUAGE or LC_MESSAGES from the
  // machine running the test cannot override the case. A variable that was not set is kept as
  // nullopt, apart from one set to an empty text.
  explicit LocaleEnvironment(const char* lang) {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
    ::setenv("LANG", lang, 1);
    ::setenv("LC_ALL", lang, 1);
  }
  // Puts each variable back by its index in kNames, removing those that did not exist before, so
  // the process environment ends as it began.
  ~LocaleEnvironment() {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) {
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kNames[i]);
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LanguageTest, TheSystemsLanguagesComeFromSdlsLocaleQuery) {
  struct Case {
    const char* lang;
    const char* first;
    Language language;
  };
  const Case cases[] = {{"zh_CN.UTF-8", "zh", Language::Chinese},
                        {"zh_TW.UTF-8", "zh", Language::Chinese},
                        {"en_US.UTF-8", "en", Language::English},
                        {"de_DE.UTF-8", "de", Language::English}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // Lives for one pass of the loop: it must still exist when SDL is queried, and it restores the
    // variables before the next case saves them.
    LocaleEnvironment environment(c.lang);
    const std::vector<std::string> languages = SystemLocale::PreferredLanguages();
    ASSERT_FALSE(languages.empty());
    // Only the first entry is compared, since the list may hold more. Both zh_CN and zh_TW reduce
    // to "zh", without the region.
    EXPECT_EQ(languages.front(), c.first);
    EXPECT_EQ(LanguageSetting::ForSystem(languages), c.language);
  }
}

TEST_F(LanguageTest, ALabelShowingAKeyFollowsAChangeOfLanguageShownOrHidden) {
  Text* shown = GameObject::Create("Shown")->AddComponent<Text>();
  Text* hidden = GameObject::Create("Hidden")->AddComponent<Text>();
  Text* number = GameObject::Create("Number")->AddComponent<Text>();
  LocalizedText::Show(shown, Say("arena.knockOutsFinal", {"3"}));
  LocalizedText::Show(hidden, Say("pause.title"));
  // The label is made inactive after its key is set, so an update that reaches only active objects
  // would leave it in English.
  hidden->gameObject()->SetActive(false);
  LocalizedText::Show(number, Say("pause.title"));
  // Showing a plain value replaces the key bound by the line before. Otherwise the language change
  // below would overwrite "12" with the pause title.
  LocalizedText::Show(number, AsIs("12"));  // a number now: no longer follows the key
  EXPECT_EQ(shown->text, "Knock-outs: 3");
  LanguageSetting::Set(Language::Chinese);
  EXPECT_EQ(shown->text, "击败 : 3");
  EXPECT_EQ(hidden->text, "暂停");
  EXPECT_EQ(number->text, "12");
  // A label destroyed is forgotten: the next change does not reach for it.
  DestroyImmediate(shown->gameObject());
  // The change runs over the remaining labels while the destroyed one is gone, and the hidden one
  // must still be updated.
  LanguageSetting::Set(Language::English);
  EXPECT_EQ(hidden->text, "PAUSED");
}

TEST_F(LanguageTest, ValuesThatAreTextsOfTheTablesFollowToo) {
  Text* label = GameObject::Create("Label")->AddComponent<Text>();
  GameText::Add("kitLevel.Test.objective1", "Drive through the gate", "穿过门");
  // A value may itself be a key. It is looked up again on each change of language, so the
  // objective and the pattern around it both turn Chinese, while the AsIs value "12" stays as
  // given.
  LocalizedText::Show(label, Say("objective.secondsLeft", {Say("kitLevel.Test.objective1"), AsIs("12")}));
  EXPECT_EQ(label->text, "Drive through the gate  12 s");
  LanguageSetting::Set(Language::Chinese);
  EXPECT_EQ(label->text, "穿过门  12 秒");
}

}  // namespace
