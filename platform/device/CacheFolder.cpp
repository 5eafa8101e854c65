#include "platform/device/CacheFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"

namespace {
std::string g_override;
const ProcessReset resetOverride([] { g_override.clear(); });

std::string DefaultPath() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/spintops";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.cache/spintops";
}
}  // namespace

std::string CacheFolder::Path() {
  std::string path = g_override.empty() ? DefaultPath() : g_override;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) Log::Warning("Cannot create the cache folder " + path + ": " + ec.message());
  return path;
}

void CacheFolder::SetOverride(const std::string& path) { g_override = path; }
