// The kit settings asset: whatever it holds, the loaded settings stay inside their limits,
// and loading the same asset again gives the same settings.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/TMKSettings.h"
#include "fuzz/FuzzSupport.h"
#include "platform/device/Resources.h"

namespace {
std::string g_path;

// Copied out by value, so the first load can still be compared after the next one has unloaded its
// settings.
struct Kept {
  float fade;
  std::int32_t levels, players, tops;
  // Compares fade with ==, which a NaN fails even against itself; the isfinite check in Load stops
  // the run before that could matter.
  bool operator==(const Kept&) const = default;
};

Kept Load() {
  TMKSettings::Unload();
  const TMKSettings& s = *TMKSettings::Instance();
  const Kept kept{s.FadeDuration, s.PlayableLevels, s.TotalPlayers, s.TotalTops};
  FUZZ_CHECK(std::isfinite(kept.fade) && kept.fade >= 0 && kept.fade <= TMKSettings::kMaxFadeDuration);
  FUZZ_CHECK(kept.levels >= 0 && kept.levels <= TMKSettings::kMaxPlayableLevels);
  FUZZ_CHECK(kept.players >= 0 && kept.players <= TMKSettings::kMaxSelectable);
  FUZZ_CHECK(kept.tops >= 0 && kept.tops <= TMKSettings::kMaxSelectable);
  return kept;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string assets = Fuzz::PrepareDataFolder() + "/assets";
  const std::string folder = assets + "/resources/PellamInteractive/Tamsel";
  // The folder must exist before the first WriteFile, because an ofstream creates no directories.
  std::filesystem::create_directories(folder);
  Resources::SetAssetRoot(assets);
  g_path = folder + "/TMKSettings.json";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::WriteFile(g_path, std::string(reinterpret_cast<const char*>(data), size));
  const Kept first = Load();
  // The file has not changed since the first load, so a difference here means that loading depends
  // on something left over from before.
  FUZZ_CHECK(Load() == first);
  return 0;
}
