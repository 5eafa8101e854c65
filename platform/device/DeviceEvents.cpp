/*
 * Turns SDL keyboard and gamepad events into the game's own input and hands it to Input as it
 * happens. Handle is the way in: it looks keys and buttons up in the binding tables and passes
 * plugging in and out to Added and Removed. Those two keep g_controllers, the map of open handles
 * by instance id; button and stick events from an id outside it are swallowed. Controllers are
 * announced only while the subsystem that Start brings up is running.
 */
#include "platform/device/DeviceEvents.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "platform/device/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"

namespace {
// Open controllers by joystick instance id.
std::map<SDL_JoystickID, SDL_GameController*> g_controllers;

const ProcessReset closeControllers([] {
  // Handles from before an SDL_Quit went with it; the others are let go.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
    for (auto& [id, controller] : g_controllers) SDL_GameControllerClose(controller);
  }
  g_controllers.clear();
});

// One row a binding: what the game makes of a key or a button.
template <class Code>
struct Binding {
  Code code;
  GameKey key;
};

// WASD by place on the keyboard, whatever its layout; the rest by what they say.
constexpr Binding<SDL_Scancode> kKeysByPlace[] = {
    {SDL_SCANCODE_W, GameKey::Up},
    {SDL_SCANCODE_A, GameKey::Left},
    {SDL_SCANCODE_S, GameKey::Down},
    {SDL_SCANCODE_D, GameKey::Right},
};
constexpr Binding<SDL_Keycode> kKeysByName[] = {
    {SDLK_UP, GameKey::Up},         {SDLK_DOWN, GameKey::Down},  {SDLK_LEFT, GameKey::Left},
    {SDLK_RIGHT, GameKey::Right},   {SDLK_SPACE, GameKey::Main}, {SDLK_RETURN, GameKey::Main},
    {SDLK_KP_ENTER, GameKey::Main}, {SDLK_p, GameKey::Pause},
};
constexpr Binding<Uint8> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GameKey::Main},           {SDL_CONTROLLER_BUTTON_B, GameKey::Back},
    {SDL_CONTROLLER_BUTTON_START, GameKey::Pause},      {SDL_CONTROLLER_BUTTON_DPAD_UP, GameKey::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GameKey::Down},   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GameKey::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GameKey::Right},
};

// Rows are tried in order and the first match wins. Empty means the table has no row for the code.
template <class Code, std::size_t N>
std::optional<GameKey> Bound(const Binding<Code> (&bindings)[N], Code code) {
  for (const Binding<Code>& b : bindings) {
    if (b.code == code) return b.key;
  }
  return std::nullopt;
}

// The place wins over the label: on a French layout the key in W's place types Z and still gives
// Up. Only a key outside the four places is looked up by what it types.
std::optional<GameKey> KeyOf(const SDL_Keysym& key) {
  if (std::optional<GameKey> byPlace = Bound(kKeysByPlace, key.scancode)) return byPlace;
  return Bound(kKeysByName, key.sym);
}

// The raw range is lopsided: -32768 / 32767 is about -1.00003, which the clamp brings to -1, while
// 32767 gives exactly 1.
float Axis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

// A motion event carries one axis but a StickEvent holds the whole position, so both axes are read
// from the controller.
void DeliverStick(SDL_GameController* controller) {
  Input::Deliver(StickEvent{{Axis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)),
                             Axis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY))}});
}

// The added event's number is a device index, good for opening; later events carry the instance
// id, which is taken from the opened handle.
void Added(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning(std::string("Gamepad not opened: ") + SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (g_controllers.count(id)) {
    SDL_GameControllerClose(controller);  // announced twice; it holds one reference
    return;
  }
  g_controllers[id] = controller;
  const char* name = SDL_GameControllerName(controller);
  Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

// A pulled controller lets go of everything it held.
void Removed(SDL_JoystickID id) {
  auto found = g_controllers.find(id);
  if (found == g_controllers.end()) return;
  SDL_GameControllerClose(found->second);
  g_controllers.erase(found);
  Log::Info("Gamepad disconnected");
  for (GameKey key : {GameKey::Up, GameKey::Down, GameKey::Left, GameKey::Right, GameKey::Main, GameKey::Pause}) {
    // The release names the gamepad, so Input clears that device's bit alone and a key also held
    // on the keyboard stays held.
    if (Input::Held(key)) Input::Deliver(KeyEvent{key, false, InputDevice::Gamepad});
  }
  if (Input::Stick().Magnitude() > 0) Input::Deliver(StickEvent{{0, 0}});
}
}  // namespace

namespace DeviceEvents {
void Start() {
  // SDL counts each start of a subsystem, so one already running is not started again.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("No gamepad support: ") + SDL_GetError());
  }
}

bool Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        // DeliverBack sends press and release together, so the key coming up is swallowed without
        // another event.
        if (down && !e.key.repeat) Input::DeliverBack();
        return true;
      }
      std::optional<GameKey> key = KeyOf(e.key.keysym);
      // An unbound key returns false, as not handled here; the repeat of a bound key returns true
      // but delivers nothing.
      if (!key || (down && e.key.repeat)) return key.has_value();
      Input::Deliver(KeyEvent{*key, down, InputDevice::Keyboard});
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      Added(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Removed(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      std::optional<GameKey> key = Bound(kButtons, e.cbutton.button);
      // Still a gamepad event, so it counts as handled even when unbound or from a controller that
      // is not open.
      if (!key || !g_controllers.count(e.cbutton.which)) return true;
      Input::Deliver(KeyEvent{*key, e.type == SDL_CONTROLLERBUTTONDOWN, InputDevice::Gamepad});
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto found = g_controllers.find(e.caxis.which);
      if (found == g_controllers.end()) return true;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        DeliverStick(found->second);
      return true;
    }
    default:
      return false;
  }
}

int OpenControllers() { return static_cast<int>(g_controllers.size()); }
}  // namespace DeviceEvents
