#pragma once
// Extra Time bought in the store: the next level that runs on a clock starts with more of
// it. A level without a clock leaves the bought time for a later one.
class TMK_GameController;

namespace ExtraTime {
inline constexpr int kSeconds = 15;

// Uses one stored Extra Time on `level` when its record runs on a clock: its time, and the
// clock's label, gain kSeconds. True when one was used.
bool GiveStored(TMK_GameController& level);
}  // namespace ExtraTime
