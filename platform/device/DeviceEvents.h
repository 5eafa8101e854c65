#pragma once
// The keyboard's and the gamepads' part of the window's event pump: the game's keys (arrows
// and WASD, Space and Enter, Escape, P) and every game controller SDL knows (left stick, pad,
// A, B, Start), picked up and let go as they are plugged in and out while the game runs.
union SDL_Event;

namespace DeviceEvents {
// Starts SDL's game-controller support; the controllers already plugged in announce
// themselves as added. When it cannot start, that is logged and the keyboard still works.
void Start();
// Turns an SDL event into game input; false when it is not a key or gamepad event.
bool Handle(const SDL_Event& event);
// How many game controllers are open.
int OpenControllers();
}  // namespace DeviceEvents
