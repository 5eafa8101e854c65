/*
 * Gives a fuzz run its folder under /tmp and writes its input files, aborting on failure.
 */
#include "fuzz/FuzzSupport.h"

#include <fstream>

#include "platform/device/DataFolder.h"
#include "platform/engine/Log.h"

namespace Fuzz {

std::string PrepareDataFolder() {
  char pattern[] = "/tmp/spintops-fuzz-XXXXXX";
  // mkdtemp fills in the X's inside the array itself, so the array must be writable.
  const char* made = ::mkdtemp(pattern);
  FUZZ_CHECK(made != nullptr);
  DataFolder::SetOverride(made);
  Log::SetQuiet(true);
  return made;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  FUZZ_CHECK(out.good());
}

}  // namespace Fuzz
