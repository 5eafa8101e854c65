#pragma once
// What the kit's coin store sells, in the order of its cards: each item's key, the currency
// it is priced in and its price. One purchase grants one of the item, counted in the
// progress record under its key until the game uses it. What players read about an item
// (its name, what it gives) is the store screen's; what an item does is the rule that
// draws it from the record.
#include <array>
#include <string_view>

#include "core/Enumerations.h"

struct StoreItem {
  std::string_view identifier;
  CurrencyTypes currency;
  int price;
};

namespace StoreCatalogue {
inline constexpr std::string_view kBullets = "onehundred_bullets";
inline constexpr std::string_view kShield = "shield";
inline constexpr std::string_view kExtraTime = "extra_time";
inline constexpr std::string_view kGoldenTop = "golden_top";

// Prices a player earns in one or two levels; the golden top is sold only for the other
// currency, outside the game, so it shows but cannot be bought with coins.
inline constexpr std::array<StoreItem, 4> kItems{{
    {kBullets, CurrencyTypes::Coins, 150},
    {kShield, CurrencyTypes::Coins, 100},
    {kExtraTime, CurrencyTypes::Coins, 120},
    {kGoldenTop, CurrencyTypes::Other, 5},
}};
}  // namespace StoreCatalogue
