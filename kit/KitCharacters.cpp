#include "kit/KitCharacters.h"

const std::array<KitCharacter, 5>& KitCharacters() {
  // Balanced first top, then a fast one earned by play, two bought ones with a clear trade-off,
  // and a heavy top for players who have come far.
  static const std::array<KitCharacter, 5> characters{{
      {"Comet", "", 0, 60, 50, 60, ItemPurchaseTypes::None, 0, 0},
      {"Swift", "character.unlocksAtLevel3", 1, 85, 35, 45, ItemPurchaseTypes::LevelBased, 0, 3},
      {"Boulder", "character.buyWithCoins", 2, 40, 90, 70, ItemPurchaseTypes::VirtualItem, 300, 0},
      {"Gecko", "character.buyWithCoins", 3, 65, 55, 95, ItemPurchaseTypes::VirtualItem, 600, 0},
      {"Titan", "character.unlocksAtLevel7", 4, 75, 85, 80, ItemPurchaseTypes::LevelBased, 0, 7},
  }};
  return characters;
}
