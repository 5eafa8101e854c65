#pragma once
// The kit game's levels as the level selection screen describes them: one line each about
// what the level asks of the player. Level n of the screen is level n of the level
// controller, so both read this one list.
#include <array>
#include <string_view>

struct KitLevel {
  std::string_view brief;  // shown on the level selection screen
};

// Ten playable levels; the last entries describe the levels still being built, which the
// screen always shows locked.
inline constexpr std::size_t kKitLevelCount = 12;
const std::array<KitLevel, kKitLevelCount>& KitLevels();
