// The keyboard's and the gamepads' part of the window's event pump, fed through SDL's real
// event queue and a virtual game controller.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/device/DeviceEvents.h"
#include "platform/device/Input.h"
#include "platform/device/Vibration.h"
#include "platform/engine/Log.h"
#include "tests/render/WindowFixture.h"
#include "tests/support/VirtualPad.h"

namespace {
class GamepadTest : public WindowFixture {
 protected:
  // Only queues the event; Input sees nothing until RunFrames pumps the queue, so a test pushes,
  // runs a frame and then checks. Keycode and scancode are passed separately because a layout can
  // make them differ, as the z on the W key does.
  static void Key(SDL_Keycode sym, SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat ? 1 : 0;
    // SDL_PushEvent gives 1 when the event is queued, 0 when a filter drops it and a negative
    // number on error. The ASSERT leaves only this helper, so the calling test carries on after a
    // failure.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
};

TEST_F(GamepadTest, ArrowsWasdSpaceEnterAndPAreTheGameKeys) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    GameKey key;
  };
  // WASD by place: a French keyboard's Z sits where W does.
  const Case cases[] = {
      {SDLK_UP, SDL_SCANCODE_UP, GameKey::Up},         {SDLK_DOWN, SDL_SCANCODE_DOWN, GameKey::Down},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, GameKey::Left},   {SDLK_RIGHT, SDL_SCANCODE_RIGHT, GameKey::Right},
      {SDLK_z, SDL_SCANCODE_W, GameKey::Up},           {SDLK_q, SDL_SCANCODE_A, GameKey::Left},
      {SDLK_s, SDL_SCANCODE_S, GameKey::Down},         {SDLK_d, SDL_SCANCODE_D, GameKey::Right},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, GameKey::Main}, {SDLK_RETURN, SDL_SCANCODE_RETURN, GameKey::Main},
      {SDLK_p, SDL_SCANCODE_P, GameKey::Pause}};
  // The cases share one Input, and several map to the same GameKey. Each therefore releases its
  // key before the next begins, so that W is a fresh press of Up after the arrow.
  for (const Case& c : cases) {
    Key(c.sym, c.scancode, true);
    RunFrames(1);
    EXPECT_TRUE(Input::Pressed(c.key)) << SDL_GetKeyName(c.sym);
    EXPECT_TRUE(Input::Held(c.key)) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(Input::LastDevice(), InputDevice::Keyboard);
    Key(c.sym, c.scancode, true, true);  // the key repeating while held: no second press
    RunFrames(1);
    EXPECT_FALSE(Input::Pressed(c.key)) << SDL_GetKeyName(c.sym);
    EXPECT_TRUE(Input::Held(c.key)) << SDL_GetKeyName(c.sym);
    Key(c.sym, c.scancode, false);
    RunFrames(1);
    EXPECT_FALSE(Input::Held(c.key)) << SDL_GetKeyName(c.sym);
  }
  Key(SDLK_x, SDL_SCANCODE_X, true);  // not the game's
  RunFrames(1);
  // Empty also shows that the last case's release did not linger into this frame.
  EXPECT_TRUE(Input::Events().empty());
}

TEST_F(GamepadTest, AControllerPluggedInWhileRunningSteersAndPressesAndLetsGoWhenPulled) {
  // The capture has to exist before the pad is found, or the connection message would be missed.
  Log::Capture log;
  VirtualPad pad;
  RunFrames(2);
  ASSERT_EQ(DeviceEvents::OpenControllers(), 1);
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Gamepad connected: Virtual test pad"));

  struct Case {
    SDL_GameControllerButton button;
    GameKey key;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, GameKey::Main},          {SDL_CONTROLLER_BUTTON_B, GameKey::Back},
      {SDL_CONTROLLER_BUTTON_START, GameKey::Pause},     {SDL_CONTROLLER_BUTTON_DPAD_UP, GameKey::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GameKey::Down},  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GameKey::Left},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GameKey::Right}};
  for (const Case& c : cases) {
    pad.Button(c.button, true);
    RunFrames(1);
    EXPECT_TRUE(Input::Pressed(c.key)) << c.button;
    EXPECT_EQ(Input::LastDevice(), InputDevice::Gamepad);
    pad.Button(c.button, false);
    RunFrames(1);
    EXPECT_FALSE(Input::Held(c.key)) << c.button;
  }

  pad.Stick(0.9f, -0.5f);
  RunFrames(1);
  // The stick's length here is about 1.03, so clamping it to a unit circle would fail: x would
  // come back near 0.87.
  EXPECT_NEAR(Input::Stick().x, 0.9f, 1e-3f);
  EXPECT_NEAR(Input::Stick().y, -0.5f, 1e-3f);

  // Pulled out with A held and the stick pushed: nothing stays held.
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  RunFrames(1);
  // Without this check the later "not held" could pass because the press never arrived.
  ASSERT_TRUE(Input::Held(GameKey::Main));
  pad.Unplug();
  RunFrames(2);
  EXPECT_EQ(DeviceEvents::OpenControllers(), 0);
  EXPECT_FALSE(Input::Held(GameKey::Main));
  EXPECT_EQ(Input::Stick(), Vector2(0, 0));
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Gamepad disconnected"));

  // And picked up again when it comes back.
  VirtualPad again;
  RunFrames(2);
  // One, not two: the unplugged pad object is still in scope but must not count.
  EXPECT_EQ(DeviceEvents::OpenControllers(), 1);
}

TEST_F(GamepadTest, AVibrationRumblesTheController) {
  VirtualPad pad;
  // The pad has to be opened by the pump before it can rumble. No frame runs after Vibrate, so the
  // rumble must arrive within the call.
  RunFrames(2);
  Vibration::Vibrate();
  EXPECT_EQ(pad.rumbles, 1);
}
}  // namespace
