/*
 * Turns SDL's locale list into lower-case language codes, keeping its order.
 */
#include "platform/device/SystemLocale.h"

#include <SDL.h>

#include <cctype>

std::vector<std::string> SystemLocale::PreferredLanguages() {
  std::vector<std::string> languages;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return languages;
  for (const SDL_Locale* l = locales; l->language; ++l) {
    std::string code = l->language;
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Countries are dropped and repeats kept: en_US then en_GB gives "en" twice.
    languages.push_back(std::move(code));
  }
  SDL_free(locales);
  return languages;
}
