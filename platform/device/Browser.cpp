/*
 * Vets an address and passes it to the system. OpenURL checks the address first, then whether SDL
 * video is up, and only then calls SDL. Each failure is logged and answers false, so a malformed
 * address is refused in a headless run too.
 */
#include "platform/device/Browser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/engine/Log.h"

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
           return std::tolower(static_cast<unsigned char>(t)) == p;
         });
}

bool IsWebAddress(std::string_view url) {
  const bool control = std::any_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Compared unsigned, so bytes from 0x80 up pass; as negative chars they would count as control
    // characters.
    return u <= 0x20 || u == 0x7f;
  });
  if (control) return false;
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  // A host must follow the scheme.
  return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

// The address as it may appear in the log: control characters would break the line.
std::string Printable(std::string_view url) {
  std::string out(url);
  std::replace_if(
      out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
  return out;
}
}  // namespace

bool Browser::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("OpenURL refused, not a web address: \"" + Printable(url) + "\"");
    return false;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    // Logged without Printable, since IsWebAddress has already ruled out control characters.
    Log::Info("OpenURL (headless run, not opened): " + url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("OpenURL could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}
