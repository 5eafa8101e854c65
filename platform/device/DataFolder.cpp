#include "platform/device/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"

namespace {
std::string g_override;

std::string DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/spintops";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/spintops";
}
}  // namespace

std::string DataFolder::Path() {
  std::string path = g_override.empty() ? DefaultPath() : g_override;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) Log::Error("Cannot create the data folder " + path + ": " + ec.message());
  return path;
}

void DataFolder::SetOverride(const std::string& path) { g_override = path; }

std::string DataFolder::Join(const std::string& fileName) { return Path() + "/" + fileName; }
