// The game's save: TMK_SaveLoad::SaveProgress of a played-in record (coins, unlocks,
// choices), hashed, serialised and written atomically into a scratch data folder.
//
//   save_bench SAVES FOLDER   saves SAVES times, prints "bytes N" (the file's size)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/SaveData.h"
#include "core/TMK_SaveLoad.h"
#include "platform/device/DataFolder.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const long saves = std::atol(argv[1]);
  DataFolder::SetOverride(argv[2]);
  Log::SetMinimumLevel(Log::Level::Warning);
  SaveData::Instance = std::make_unique<SaveData>();
  SaveData::Instance->Coins = 12345;
  for (long i = 0; i < saves; ++i) {
    SaveData::Instance->Coins = static_cast<int>(12345 + i);
    if (!TMK_SaveLoad::SaveProgress()) return 1;
  }
  std::printf("bytes %ju\n", static_cast<std::uintmax_t>(std::filesystem::file_size(TMK_SaveLoad::GetSavePath())));
  return 0;
}
