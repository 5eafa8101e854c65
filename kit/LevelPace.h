#pragma once
// How fast game time runs in a kit level, worked out from everything that holds it now
// instead of set by whichever panel closed last: a store opened with time stopped stops it;
// the brief, the pause screen and the settings hold the level nearly frozen; a decided level
// stays nearly frozen behind its result; a tutorial step runs at the tutorial's own scale.
// The slowest hold wins, and with none time runs at 1. Whatever opens or closes one of them
// calls Follow, so closing one never lets time run on under another.
class TMK_GameController;

namespace LevelPace {
// The time scale for `level` (none outside a kit level: then only the store and a
// tutorial can hold time).
float TimeScaleFor(const TMK_GameController* level);
// Sets the time scale for `level`, or for the session's registered level controller.
void Follow(const TMK_GameController* level);
void Follow();
}  // namespace LevelPace
