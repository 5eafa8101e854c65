/*
 * Changes the player's record under fixed rules: coins and item counts stop at the 32-bit limit,
 * spending needs cover, and stars only go up. The methods work on the members in memory and write
 * nothing to disk. A process reset drops the live record.
 */
#include "core/SaveData.h"

#include <algorithm>
#include <limits>

#include "platform/engine/ProcessReset.h"

SaveData::SaveData(bool ads, std::int32_t levels, std::int32_t coins, std::int32_t currentPlayer,
                   std::int32_t currentTop, std::vector<bool> players, std::vector<bool> tops, std::int32_t adsCounter,
                   std::int32_t adsConditionalCounter)
    : RemoveAds(ads),
      Level(levels),
      Coins(coins),
      CurrentPlayer(currentPlayer),
      CurrentTop(currentTop),
      PellamAdsCounter(adsCounter),
      PellamAdsConditionalCounter(adsConditionalCounter),
      isPlayerUnlocked(std::move(players)),
      isTopUnlocked(std::move(tops)) {}

SaveData SaveData::SaveObjectCreator() const {
  SaveData copy(RemoveAds, Level, Coins, CurrentPlayer, CurrentTop, isPlayerUnlocked, isTopUnlocked, PellamAdsCounter,
                PellamAdsConditionalCounter);
  // The constructor does not take these three, so they are copied by hand. A new member that is
  // not copied here has its default value in the copy.
  copy.isCharacterUnlocked = isCharacterUnlocked;
  copy.StoreItems = StoreItems;
  copy.LevelStars = LevelStars;
  return copy;
}

void SaveData::KeepStars(std::int32_t level, std::int32_t stars) {
  if (level < 1 || stars < 1) return;
  stars = std::min(stars, kMaxStars);
  const auto index = static_cast<std::size_t>(level - 1);
  // Levels skipped on the way are filled with 0, not won: a first win at level 5 makes five
  // entries, with only the last one set.
  if (LevelStars.size() <= index) LevelStars.resize(index + 1, 0);
  LevelStars[index] = std::max(LevelStars[index], stars);
}

std::int32_t SaveData::StarsOf(std::int32_t level) const {
  if (level < 1 || static_cast<std::size_t>(level) > LevelStars.size()) return 0;
  return LevelStars[static_cast<std::size_t>(level - 1)];
}

void SaveData::AddCoins(std::int32_t amount) {
  if (amount <= 0) return;
  // Added in 64 bits so the sum itself cannot overflow: 2147483000 + 1000 is 2147484000, which is
  // then cut to 2147483647.
  const std::int64_t sum = std::int64_t{Coins} + amount;
  Coins = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

bool SaveData::TrySpendCoins(std::int32_t price) {
  // A negative price is refused because subtracting it would raise the balance. A price of 0
  // succeeds and changes nothing.
  if (price < 0 || price > Coins) return false;
  Coins -= price;
  return true;
}

std::int32_t SaveData::ItemCount(const std::string& identifier) const {
  auto it = StoreItems.find(identifier);
  return it == StoreItems.end() ? 0 : it->second;
}

void SaveData::AddItem(const std::string& identifier) {
  // An item not held yet is entered here with a count of 0 before it is raised.
  std::int32_t& count = StoreItems[identifier];
  if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

bool SaveData::TakeItem(const std::string& identifier) {
  auto it = StoreItems.find(identifier);
  if (it == StoreItems.end() || it->second <= 0) return false;
  // A used-up item leaves the record, so the file lists only what the player holds.
  if (--it->second == 0) StoreItems.erase(it);
  return true;
}

namespace {
const ProcessReset resetRecord([] { SaveData::Instance.reset(); });
}  // namespace
