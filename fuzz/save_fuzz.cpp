// The progress file: whatever SavedGame.json holds, loading keeps a valid record (the
// stored one when it verifies, the defaults otherwise), and loading what that left on
// disk keeps the same record without a reset; what it keeps is in the game's range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "core/TMK_SaveLoad.h"
#include "fuzz/FuzzSupport.h"
#include "platform/device/TextFile.h"

namespace {
std::string g_path;

void CheckValid(const SaveData& d) {
  FUZZ_CHECK(std::isfinite(d.MusicVolume) && d.MusicVolume >= 0 && d.MusicVolume <= 1);
  FUZZ_CHECK(std::isfinite(d.SFXVolume) && d.SFXVolume >= 0 && d.SFXVolume <= 1);
}

// A loaded record is also one the game can use.
void CheckInRange(const SaveData& d) {
  FUZZ_CHECK(d.Level >= 1 && d.Coins >= 0);
  FUZZ_CHECK(d.isPlayerUnlocked.size() <= static_cast<std::size_t>(TMKSettings::GetTotalPlayers()));
  FUZZ_CHECK(d.isTopUnlocked.size() <= static_cast<std::size_t>(TMKSettings::GetTotalTops()));
  for (std::int32_t stars : d.LevelStars) FUZZ_CHECK(stars >= 0 && stars <= SaveData::kMaxStars);
}

std::string LoadedRecord() {
  SaveData::Instance = std::make_unique<SaveData>();
  TMK_SaveLoad::LoadProgress();
  CheckValid(*SaveData::Instance);
  CheckInRange(*SaveData::Instance);
  return TMK_SaveLoad::Serialize(*SaveData::Instance);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_path = Fuzz::PrepareDataFolder() + "/SavedGame.json";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The parser alone: whatever it reads over a record stays valid and writes back stably.
  SaveData parsed;
  if (TMK_SaveLoad::Deserialize(text, parsed)) {
    CheckValid(parsed);
    const std::string once = TMK_SaveLoad::Serialize(parsed);
    SaveData again;
    FUZZ_CHECK(TMK_SaveLoad::Deserialize(once, again));
    FUZZ_CHECK(TMK_SaveLoad::Serialize(again) == once);
  }

  // The whole load, from the file: a second start finds what the first one kept.
  Fuzz::WriteFile(g_path, text);
  const std::string first = LoadedRecord();
  const std::optional<std::string> left = TextFile::Read(g_path);
  const std::string second = LoadedRecord();
  FUZZ_CHECK(second == first);
  FUZZ_CHECK(TextFile::Read(g_path) == left);
  return 0;
}
