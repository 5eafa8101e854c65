// The preferences file: whatever it holds, every key reads as an int (or its default),
// and after a write the file reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/device/Preferences.h"

namespace {
std::string g_path;
// The game's own keys and a few a damaged file may hold.
const char* const kKeys[] = {"ConsentGiven", "ConsentShown", "a", "", "0", "\xe4\xb8\xad"};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_path = Fuzz::PrepareDataFolder() + "/preferences.json";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::WriteFile(g_path, std::string(reinterpret_cast<const char*>(data), size));
  Preferences::Reload();
  int read[std::size(kKeys)];
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    read[i] = Preferences::GetInt(kKeys[i], -7);
    FUZZ_CHECK(Preferences::HasKey(kKeys[i]) || read[i] == -7);
  }
  // A write keeps every value that read, and the next start reads the file it left.
  Preferences::SetInt("FuzzWritten", 5);
  Preferences::Reload();
  FUZZ_CHECK(Preferences::GetInt("FuzzWritten") == 5);
  for (std::size_t i = 0; i < std::size(kKeys); ++i) FUZZ_CHECK(Preferences::GetInt(kKeys[i], -7) == read[i]);
  return 0;
}
