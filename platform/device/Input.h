#pragma once
// Pointer and back-key input for one frame. The window's event pump feeds it; tests and
// autoplay inject events, which are delivered in the frame after the injection. The mouse
// is pointer 0, a touch is its finger id + 1. A pointer reports Down, then Moves while it
// is held, then Up.
#include <vector>

#include "platform/engine/Math.h"

struct PointerEvent {
  enum Kind { Down, Move, Up } kind;
  int id;
  Vector2 position;  // pixels, origin at the top-left of the window, y down
};

namespace Input {
// Events of the current frame, in the order they happened.
const std::vector<PointerEvent>& PointerEvents();
// Escape or the Android back key, this frame.
bool BackPressed();

void InjectPointer(PointerEvent event);
void InjectBack();

// The window's drawable size in pixels; 540 x 960 when there is no window.
Vector2 ScreenSize();
void SetScreenSize(Vector2 size);

// Event pump side: events that happened during this frame's input poll.
void DeliverPointer(PointerEvent event);
void DeliverBack();
}  // namespace Input
