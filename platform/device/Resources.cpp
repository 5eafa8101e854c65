#include "platform/device/Resources.h"

#include <cstdlib>

#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"

namespace {
std::string g_root;
}

std::string Resources::AssetRoot() {
  if (!g_root.empty()) return g_root;
  const char* env = std::getenv("SPINTOPS_ASSETS");
  return env && *env ? env : SPINTOPS_ASSET_DIR;
}

void Resources::SetAssetRoot(const std::string& path) { g_root = path; }

std::optional<nlohmann::json> Resources::Load(const std::string& resourcePath) {
  std::string file = AssetRoot() + "/resources/" + resourcePath + ".json";
  auto text = TextFile::Read(file);
  if (!text) return std::nullopt;
  auto parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    Log::Warning("Resource " + resourcePath + " is not valid JSON");
    return std::nullopt;
  }
  return parsed;
}
