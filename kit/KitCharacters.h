#pragma once
// The kit game's characters: the tops that the player selection screen sells and the level
// controller drives. Character k of the screen is player k of the level controller, so both
// read this one list.
#include <array>
#include <string_view>

#include "core/Enumerations.h"

struct KitCharacter {
  std::string_view name;        // shown on the selection screen
  std::string_view unlockHint;  // shown while the character is locked
  int topLook;                  // which of the arena's player top looks it wears (0..4)
  // In percent, 0..100, in this order; the level controller turns them into driving values.
  int speed;
  int power;
  int grip;
  ItemPurchaseTypes purchaseType;
  int price;          // coins, for VirtualItem
  int levelRequired;  // for LevelBased
};

inline constexpr std::size_t kKitAttributeCount = 3;  // speed, power, grip

const std::array<KitCharacter, 5>& KitCharacters();
