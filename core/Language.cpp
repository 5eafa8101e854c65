/*
 * Stores the player's language as a number in the preferences and turns it back into a Language.
 * An unset preference reads as 0, which counts as not chosen but still shows English.
 */
#include "core/Language.h"

#include "core/LocalizedText.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Log.h"

namespace {
int Stored() { return Preferences::GetInt(LanguageSetting::kKey, 0); }
}  // namespace

Language LanguageSetting::Current() { return Stored() == kStoredChinese ? Language::Chinese : Language::English; }

bool LanguageSetting::Chosen() {
  const int stored = Stored();
  return stored == kStoredEnglish || stored == kStoredChinese;
}

void LanguageSetting::Set(Language language) {
  Preferences::SetInt(kKey, language == Language::Chinese ? kStoredChinese : kStoredEnglish);
  // Runs after the store, because labels resolve their keys through Current and would otherwise
  // read the old language.
  LocalizedText::ShowAllAgain();
}

Language LanguageSetting::ForSystem(const std::vector<std::string>& preferredLanguages) {
  // The order of the list decides: "fr", "zh", "en" gives Chinese, since "fr" is passed over and
  // "zh" comes first.
  for (const std::string& code : preferredLanguages) {
    if (code == "zh") return Language::Chinese;
    if (code == "en") return Language::English;
  }
  return Language::English;
}

void LanguageSetting::ChooseOnFirstStart(const std::vector<std::string>& preferredLanguages) {
  if (Chosen()) return;
  const Language language = ForSystem(preferredLanguages);
  Set(language);
  Log::Info(std::string("Language chosen from the system's: ") +
            (language == Language::Chinese ? "Chinese" : "English"));
}
