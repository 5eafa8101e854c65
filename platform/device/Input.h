#pragma once
// Input for one frame: pointers, the game's keys (from the keyboard or a gamepad), the left
// stick and steering strokes. The window's event pump delivers events; tests and autoplay
// inject them, and they are delivered in the frame after the injection. The mouse is
// pointer 0, a touch is its finger id + 1. A pointer reports Down, then Moves while it is
// held, then Up.
//
// Every event a frame sees can be handed to a recorder, and a replay can take the place of
// the live sources: then only the replayed events reach the game.
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"

struct PointerEvent {
  enum Kind { Down, Move, Up } kind;
  int id;
  Vector2 position;  // pixels, origin at the top-left of the window, y down
};

// What a key means to the game, whichever key or gamepad button it was.
enum class GameKey { Up, Down, Left, Right, Main, Back, Pause };
enum class InputDevice { Pointer, Keyboard, Gamepad };

struct KeyEvent {
  GameKey key;
  bool down;  // pressed (no repeats), or released
  InputDevice device;
};

// Where a gamepad's left stick stands, each axis -1..1 (x right, y down), dead zone not applied.
struct StickEvent {
  Vector2 position;
};

// A steering stroke made by a program: the vector a drag on the steering panel would have
// made (canvas plane, pixels, y up).
struct StrokeEvent {
  Vector2 vector;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, StickEvent, StrokeEvent>;

namespace Input {
// Pointer events of the current frame, in the order they happened (picked from Events()).
std::vector<PointerEvent> PointerEvents();
// Every event of the current frame, in the order they happened.
const std::vector<InputEvent>& Events();
// Escape, the Android back key or a gamepad's B, this frame.
bool BackPressed();
// A key (or its gamepad button) went down this frame.
bool Pressed(GameKey key);
// A key (or its gamepad button) is held now.
bool Held(GameKey key);
// The left stick now (zero without a gamepad).
Vector2 Stick();
// The last stroke of this frame; empty when there was none.
std::optional<Vector2> LastStroke();
// The device the player touched last (the pointer until anything else is used).
InputDevice LastDevice();

void InjectPointer(PointerEvent event);
void InjectBack();
void Inject(InputEvent event);

// The window's drawable size in pixels; 540 x 960 when there is no window.
Vector2 ScreenSize();
void SetScreenSize(Vector2 size);

// Event pump side: events that happened during this frame's input poll.
void DeliverPointer(PointerEvent event);
void DeliverBack();
void Deliver(InputEvent event);

// Hears every event as the frame that sees it takes it (frame number, event). One recorder
// at a time; an empty function stops recording.
void SetRecorder(std::function<void(long, const InputEvent&)> recorder);
// While a replay plays, live and injected events are dropped and the replay delivers its own.
void SetReplaying(bool replaying);
bool Replaying();
void DeliverReplayed(const InputEvent& event);
}  // namespace Input
