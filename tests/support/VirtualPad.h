#pragma once
// A game controller made through SDL's virtual joystick API: no device needed. Its buttons
// and left stick are set as a player's hands would, and it counts the rumbles it is asked
// for. SDL's joystick support must be up (a window's gamepad support starts it).
#include <SDL.h>
#include <gtest/gtest.h>

class VirtualPad {
 public:
  VirtualPad() {
    // Other tests' windows on the same X server take the focus at any moment, and SDL drops
    // a controller's events while the game's window is in the background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual test pad";
    desc.userdata = this;
    // SDL stops a rumble with one of strength zero when its time is up; that is not one asked for.
    desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
      if (low != 0 || high != 0) ++static_cast<VirtualPad*>(self)->rumbles;
      return 0;
    };
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index_, 0) << SDL_GetError();
    joystick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
  }
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void Button(SDL_GameControllerButton button, bool down) {
    if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  // -1..1 each way, y down.
  void Stick(float x, float y) {
    if (!joystick_) return;
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y * 32767));
  }
  void Unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    }
  }

  // Rumbles asked for. SDL passes a request on only when it differs from the rumble still
  // running (which lasts its milliseconds of wall time): wait those out between counts.
  int rumbles = 0;

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};
