#include "kit/KitLevels.h"

const std::array<KitLevel, kKitLevelCount>& KitLevels() {
  // From a gentle first knock-out to holding the table against a full field on the clock.
  static const std::array<KitLevel, kKitLevelCount> levels{{
      {"Warm up: knock one rival top off the table."},
      {"Knock two rivals into the pockets."},
      {"Stay on the table for 30 seconds."},
      {"Knock out three rivals before the clock runs out."},
      {"The bomb is awake: survive 45 seconds."},
      {"Knock out four rivals while dodging the bomb."},
      {"Be the last top spinning against five rivals."},
      {"Knock out five rivals in 90 seconds."},
      {"Survive 60 seconds against a full field."},
      {"Final: be the last top spinning against seven rivals."},
      {"New arena coming soon."},
      {"New arena coming soon."},
  }};
  return levels;
}
