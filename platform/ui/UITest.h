#pragma once
// Drives the UI the way a player would, for tests and self-playing runs: pointer input is
// injected and handled by the event system in the next frame, like real input.
#include <optional>
#include <string>

#include "platform/engine/Math.h"

namespace UITest {
// The centre of a shown UI object on screen; empty (and logged) when there is none.
std::optional<Vector2> CenterOf(const std::string& objectPath);
// Presses and releases the mouse at the centre of the object found by path
// ("Canvas/Panel/PlayButton"). False (and logged) when no such object is shown.
bool Click(const std::string& objectPath, int pointerId = 0);
// Presses at `from`, moves in `steps` even steps to `to`, releases there.
void Drag(Vector2 from, Vector2 to, int steps = 8, int pointerId = 1);
}  // namespace UITest
