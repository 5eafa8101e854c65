#pragma once
// Opens a web address in the system browser through SDL_OpenURL, never through a shell.
// Only http and https addresses with a host are opened; anything else is refused with a
// warning. Headless runs (no SDL video) log the address instead of opening it.
#include <string>

namespace Browser {
// True when the address was handed to the system browser.
bool OpenURL(const std::string& url);
}  // namespace Browser
