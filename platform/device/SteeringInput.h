#pragma once
// The one steering input of the game. A drag on the steering panel, a stroke from a
// program (the autoplayers), the arrow keys or WASD, and a gamepad's left stick all become
// one vector on the canvas plane (pixels, y up: screen up is the table's forward), read
// once a frame by whoever steers.
#include <optional>

#include "platform/engine/Math.h"

namespace SteeringInput {
enum class Way { Drag, Keys, Stick };

// The stick steers only once pushed this far from its middle.
inline constexpr float kDeadZone = 0.25f;

struct Steer {
  Vector2 vector;
  Way way;
};

// The steering panel's drag of this frame.
void Drag(Vector2 vector);
// This frame's steering: a drag or stroke (the last one), else the keys held, else the
// stick out of its dead zone; empty when nothing steers.
std::optional<Steer> ThisFrame();
// The way the player last held the game: the pointer (a drag), the keys or the gamepad.
Way LastWay();
}  // namespace SteeringInput
