/*
 * Picks one steering vector from four sources in a fixed order, and the first with something to
 * say ends the search. Only the panel's drag is kept here, stamped with its frame; the others are
 * asked of Input during the call.
 */
#include "platform/device/SteeringInput.h"

#include "platform/device/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"

namespace {
struct PanelDrag {
  long frame = -1;
  Vector2 vector;
};
PanelDrag g_drag;
const ProcessReset resetDrag([] { g_drag = {}; });

// The keys held, as screen directions; opposite keys cancel out.
Vector2 KeysHeld() {
  // Right and Up together give (1, 1), about 1.41 long: diagonals are not normalised.
  Vector2 v{0, 0};
  if (Input::Held(GameKey::Right)) v.x += 1;
  if (Input::Held(GameKey::Left)) v.x -= 1;
  if (Input::Held(GameKey::Up)) v.y += 1;
  if (Input::Held(GameKey::Down)) v.y -= 1;
  return v;
}
}  // namespace

namespace SteeringInput {
void Drag(Vector2 vector) { g_drag = {Time::frameCount(), vector}; }

std::optional<Steer> ThisFrame() {
  // The stamp makes a drag expire by itself on the next frame. A zero drag still wins over keys
  // and stick.
  if (g_drag.frame == Time::frameCount()) return Steer{g_drag.vector, Way::Drag};
  if (std::optional<Vector2> stroke = Input::LastStroke()) return Steer{*stroke, Way::Drag};
  if (Vector2 keys = KeysHeld(); keys.Magnitude() > 0) return Steer{keys, Way::Keys};
  // The stick's y grows downwards, as the screen's does.
  if (Vector2 stick = Input::Stick(); stick.Magnitude() > kDeadZone) return Steer{{stick.x, -stick.y}, Way::Stick};
  return std::nullopt;
}

Way LastWay() {
  switch (Input::LastDevice()) {
    case InputDevice::Keyboard:
      return Way::Keys;
    case InputDevice::Gamepad:
      return Way::Stick;
    case InputDevice::Pointer:
      break;
  }
  return Way::Drag;
}
}  // namespace SteeringInput
