#pragma once
// The languages the system's user prefers, most wanted first, as lower-case language codes
// ("zh", "en"): SDL's locale query, which reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG on
// Linux and the system's settings on Android. Empty when the system says nothing.
#include <string>
#include <vector>

class SystemLocale {
 public:
  static std::vector<std::string> PreferredLanguages();
};
