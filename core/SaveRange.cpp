#include "core/SaveRange.h"

#include <cstdint>

namespace {
void AtLeast(const char* name, std::int32_t& value, std::int32_t lowest, std::vector<std::string>& changes) {
  if (value >= lowest) return;
  changes.push_back(std::string(name) + " " + std::to_string(value) + " -> " + std::to_string(lowest));
  value = lowest;
}

void AtMostValue(const char* name, std::int32_t& value, std::int32_t highest, std::vector<std::string>& changes) {
  if (value <= highest) return;
  changes.push_back(std::string(name) + " " + std::to_string(value) + " -> " + std::to_string(highest));
  value = highest;
}

void Within(const char* name, std::int32_t& value, int count, std::vector<std::string>& changes) {
  if (value >= 0 && value < count) return;
  changes.push_back(std::string(name) + " " + std::to_string(value) + " -> 0");
  value = 0;
}

void AtMost(const char* name, std::vector<bool>& flags, int count, std::vector<std::string>& changes) {
  if (count < 0 || flags.size() <= static_cast<std::size_t>(count)) return;
  changes.push_back(std::string(name) + " " + std::to_string(flags.size()) + " entries -> " + std::to_string(count));
  flags.resize(static_cast<std::size_t>(count));
}
}  // namespace

std::vector<std::string> BringSaveIntoRange(SaveData& record, int tables, int tops) {
  std::vector<std::string> changes;
  AtLeast("Level", record.Level, 1, changes);
  AtLeast("Coins", record.Coins, 0, changes);
  AtMost("isPlayerUnlocked", record.isPlayerUnlocked, tables, changes);
  AtMost("isCharacterUnlocked", record.isCharacterUnlocked, tables, changes);
  AtMost("isTopUnlocked", record.isTopUnlocked, tops, changes);
  Within("CurrentPlayer", record.CurrentPlayer, tables, changes);
  Within("CurrentTop", record.CurrentTop, tops, changes);
  for (auto& [item, count] : record.StoreItems) AtLeast(("StoreItems." + item).c_str(), count, 0, changes);
  for (std::size_t i = 0; i < record.LevelStars.size(); ++i) {
    const std::string name = "LevelStars." + std::to_string(i + 1);
    AtLeast(name.c_str(), record.LevelStars[i], 0, changes);
    AtMostValue(name.c_str(), record.LevelStars[i], SaveData::kMaxStars, changes);
  }
  return changes;
}
