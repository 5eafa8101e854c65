#pragma once
// The one language every text is shown in, the player's choice kept in the preferences. The
// first start takes it from the system's preferred languages and keeps it at once, so the
// game does not change language when the system's does; the settings panel changes it, and
// every text on screen follows at once.
#include <string>
#include <vector>

enum class Language { English, Chinese };

class LanguageSetting {
 public:
  static constexpr const char* kKey = "Language";
  // How each language is stored; any other number reads as not chosen.
  static constexpr int kStoredEnglish = 1;
  static constexpr int kStoredChinese = 2;

  // The stored choice; English while there is none (headless runs, which choose nothing).
  static Language Current();
  static bool Chosen();
  // Stores the choice and shows every text in it.
  static void Set(Language language);
  // The first of the preferred languages the game speaks; English when it speaks none.
  static Language ForSystem(const std::vector<std::string>& preferredLanguages);
  // Keeps ForSystem's answer when nothing is stored yet; a stored choice stays.
  static void ChooseOnFirstStart(const std::vector<std::string>& preferredLanguages);
};
