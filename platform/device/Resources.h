#pragma once
// Configuration assets: JSON files under assets/resources/, found by resource path
// ("PellamInteractive/Tamsel/TMKSettings" -> assets/resources/PellamInteractive/Tamsel/TMKSettings.json).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class Resources {
 public:
  // Empty when the asset is missing, or (with a warning) unreadable, too large, too deeply
  // nested or not JSON.
  static std::optional<nlohmann::json> Load(const std::string& resourcePath);
  // True when the asset's file is there (readable or not).
  static bool Exists(const std::string& resourcePath);
  // The assets folder; defaults to $SPINTOPS_ASSETS, else the installed assets beside the
  // executable (PREFIX/share/spintops for PREFIX/bin/spintops), else the source tree's assets/.
  static std::string AssetRoot();
  static void SetAssetRoot(const std::string& path);
};
