/*
 * Corrects a save record in place and collects a line of text for each value it changes.
 * BringSaveIntoRange runs the helpers over the level, coins, unlock flags, selections, item counts
 * and stars. Each helper appends to the shared list only when it alters something, so an empty
 * list means the record was left untouched.
 */
#include "core/SaveRange.h"

#include <cstdint>
#include <limits>

namespace {
void Clamp(const std::string& name, std::int32_t& value, std::int32_t lowest, std::int32_t highest,
           std::vector<std::string>& changes) {
  const std::int32_t clamped = value < lowest ? lowest : value > highest ? highest : value;
  if (clamped == value) return;
  changes.push_back(name + " " + std::to_string(value) + " -> " + std::to_string(clamped));
  value = clamped;
}

void AtLeast(const std::string& name, std::int32_t& value, std::int32_t lowest, std::vector<std::string>& changes) {
  Clamp(name, value, lowest, std::numeric_limits<std::int32_t>::max(), changes);
}

void Within(const char* name, std::int32_t& value, int count, std::vector<std::string>& changes) {
  // A selection out of range goes back to the first entry, not to the nearest one: 7 with 5 tops
  // becomes 0, not 4.
  if (value >= 0 && value < count) return;
  changes.push_back(std::string(name) + " " + std::to_string(value) + " -> 0");
  value = 0;
}

void AtMostEntries(const char* name, std::vector<bool>& flags, int count, std::vector<std::string>& changes) {
  // Only extra flags are cut; a shorter list stays short. The negative check comes first because
  // the cast would turn -1 into a huge size.
  if (count < 0 || flags.size() <= static_cast<std::size_t>(count)) return;
  changes.push_back(std::string(name) + " " + std::to_string(flags.size()) + " entries -> " + std::to_string(count));
  flags.resize(static_cast<std::size_t>(count));
}
}  // namespace

std::vector<std::string> BringSaveIntoRange(SaveData& record, int tables, int tops) {
  std::vector<std::string> changes;
  AtLeast("Level", record.Level, 1, changes);
  AtLeast("Coins", record.Coins, 0, changes);
  AtMostEntries("isPlayerUnlocked", record.isPlayerUnlocked, tables, changes);
  AtMostEntries("isCharacterUnlocked", record.isCharacterUnlocked, tables, changes);
  AtMostEntries("isTopUnlocked", record.isTopUnlocked, tops, changes);
  Within("CurrentPlayer", record.CurrentPlayer, tables, changes);
  Within("CurrentTop", record.CurrentTop, tops, changes);
  for (auto& [item, count] : record.StoreItems) AtLeast("StoreItems." + item, count, 0, changes);
  for (std::size_t i = 0; i < record.LevelStars.size(); ++i) {
    // Index 0 holds level 1, so the report adds one: a 5 at index 2 reads "LevelStars.3 5 -> 3".
    Clamp("LevelStars." + std::to_string(i + 1), record.LevelStars[i], 0, SaveData::kMaxStars, changes);
  }
  return changes;
}
