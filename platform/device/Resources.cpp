#include "platform/device/Resources.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/device/JsonInput.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"

namespace {
std::string g_root;

// An installed game keeps its assets at a fixed place relative to its executable, so it
// finds them wherever the prefix is and whatever the working folder; a game run from the
// build tree has none there and reads the source tree's.
std::string DefaultRoot() {
  std::string root = SPINTOPS_ASSET_DIR;
  if (char* base = SDL_GetBasePath()) {
    std::error_code error;
    const std::filesystem::path installed = std::filesystem::path(base) / SPINTOPS_INSTALLED_ASSET_DIR;
    if (std::filesystem::is_directory(installed / "resources", error)) root = installed.lexically_normal().string();
    SDL_free(base);
  }
  return root;
}
}  // namespace

std::string Resources::AssetRoot() {
  if (!g_root.empty()) return g_root;
  const char* env = std::getenv("SPINTOPS_ASSETS");
  if (env && *env) return env;
  static const std::string found = DefaultRoot();
  return found;
}

void Resources::SetAssetRoot(const std::string& path) { g_root = path; }

namespace {
std::string FileOf(const std::string& resourcePath) {
  return Resources::AssetRoot() + "/resources/" + resourcePath + ".json";
}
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
