/*
 * Maps a resource path to a JSON file under the assets folder and reads it on request. The only
 * state kept here is the root override, looked up again on each call, so SetAssetRoot takes effect
 * from the next Load or Exists.
 */
#include "platform/device/Resources.h"

#include <cstdlib>

#include "platform/device/JsonInput.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"

namespace {
std::string g_root;
}

std::string Resources::AssetRoot() {
  if (!g_root.empty()) return g_root;
  const char* env = std::getenv("SPINTOPS_ASSETS");
  // A variable that is set but empty counts as unset.
  return env && *env ? env : SPINTOPS_ASSET_DIR;
}

void Resources::SetAssetRoot(const std::string& path) { g_root = path; }

namespace {
std::string FileOf(const std::string& resourcePath) { return Resources::AssetRoot() + "/resources/" + resourcePath + ".json"; }
}  // namespace

bool Resources::Exists(const std::string& resourcePath) { return TextFile::Exists(FileOf(resourcePath)); }

std::optional<nlohmann::json> Resources::Load(const std::string& resourcePath) {
  auto asset = JsonInput::ReadFile(FileOf(resourcePath));
  if (asset) return std::move(asset.value);
  // Both outcomes return nullopt; a caller that must tell a missing asset from a bad one asks
  // Exists.
  if (asset.status != JsonInput::Status::Missing) {
    Log::Warning("Resource " + resourcePath + " is ignored: " + asset.reason);
  }
  return std::nullopt;
}

namespace {
// A process reset drops the override, so lookups fall back to the environment or the built-in
// folder.
const ProcessReset resetRoot([] { Resources::SetAssetRoot(""); });
}  // namespace
