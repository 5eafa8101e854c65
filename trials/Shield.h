#pragma once
// A Shield bought in the store takes a fall that would lose the level: a fresh top of the
// same character starts again where the fallen one started, and takes its place.
#include <cstddef>

class GameObject;
class TMK_GameController;

namespace Shield {
// Uses one stored shield for a fall; false when there is none left, and the fall loses.
bool TakeFall();
// `fresh` takes the fallen top's place as player `index` of `level` and as its controlled
// top, with the fallen top's gun rate. An index past the players changes nothing.
void Replace(TMK_GameController& level, std::size_t index, GameObject* fresh);
}  // namespace Shield
