#pragma once
// The player's lasting progress. SavedGame.json holds it member for member, in this order.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SaveData {
 public:
  float MusicVolume = 1;
  float SFXVolume = 1;
  bool Vibration = true;
  bool RemoveAds = false;
  std::int32_t Level = 1;
  std::int32_t Coins = 0;
  std::int32_t CurrentPlayer = 0;
  std::int32_t CurrentTop = 0;
  std::int32_t PellamAdsCounter = 1;
  std::int32_t PellamAdsConditionalCounter = 1;
  std::vector<bool> isPlayerUnlocked;
  std::vector<bool> isTopUnlocked;
  // The kit game's characters, apart from the arena's table skins in isPlayerUnlocked.
  std::vector<bool> isCharacterUnlocked;
  // Items bought in the store and not used yet: how many of each, by identifier.
  std::map<std::string, std::int32_t> StoreItems;
  // The best reward tier each kit level was won at, 1 to kMaxStars (0: not won), by level from 1.
  std::vector<std::int32_t> LevelStars;
  std::string hashOfSaveData;

  static constexpr std::int32_t kMaxStars = 3;

  // The live record.
  static inline std::unique_ptr<SaveData> Instance;

  SaveData() = default;
  SaveData(bool ads, std::int32_t levels, std::int32_t coins, std::int32_t currentPlayer, std::int32_t currentTop,
           std::vector<bool> players, std::vector<bool> tops, std::int32_t adsCounter,
           std::int32_t adsConditionalCounter);

  // The protected form: the live values with volumes 1, vibration on and no hash.
  SaveData SaveObjectCreator() const;

  // Adds earned coins, stopping at the largest 32-bit balance instead of wrapping;
  // a negative amount adds nothing. Every payout goes through here.
  void AddCoins(std::int32_t amount);
  // Takes `price` off the balance when it is covered; false, and nothing taken, when not.
  bool TrySpendCoins(std::int32_t price);

  // Keeps `stars` (1 to kMaxStars) for `level` (from 1) when they beat what it had.
  void KeepStars(std::int32_t level, std::int32_t stars);
  // 0 for a level not won yet.
  std::int32_t StarsOf(std::int32_t level) const;

  std::int32_t ItemCount(const std::string& identifier) const;
  // One more of a bought item, stopping at the largest 32-bit count.
  void AddItem(const std::string& identifier);
  // Uses one of an item; false when there is none left.
  bool TakeItem(const std::string& identifier);
};
