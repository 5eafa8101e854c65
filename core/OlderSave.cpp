#include "core/OlderSave.h"

#include <string>
#include <vector>

#include "core/TMK_SaveLoad.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Log.h"

namespace {
// Where the older build kept how many of each bought item the player held.
constexpr const char* kItemKeyPrefix = "StoreItem.";
}  // namespace

void OlderSave::Upgrade(SaveData& record) {
  record.isCharacterUnlocked = record.isPlayerUnlocked;
  const std::string prefix = kItemKeyPrefix;
  std::vector<std::string> moved;
  for (const std::string& key : Preferences::Keys()) {
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
    const int count = Preferences::GetInt(key);
    if (count > 0) record.StoreItems[key.substr(prefix.size())] = count;
    moved.push_back(key);
  }
  // Until the upgraded record is on disk the preferences keep the items: a save that fails
  // leaves the older file, and the next start moves them again.
  if (!TMK_SaveLoad::SaveProgress()) return;
  for (const std::string& key : moved) Preferences::DeleteKey(key);
  Log::Info(
      "Save from an older version upgraded: the kit characters keep the unlocks they shared with the table "
      "skins, and " +
      std::to_string(moved.size()) + " store item counts moved from the preferences into the save");
}
