#pragma once
// Brings SDL video up on its dummy driver for the length of a test, so device calls take
// the path of a run with a window; tears all of SDL down again afterwards.
#include <SDL.h>
#include <gtest/gtest.h>

struct SdlVideo {
  SdlVideo() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    EXPECT_TRUE(ok) << SDL_GetError();
  }
  ~SdlVideo() { SDL_Quit(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  bool ok = false;
};
