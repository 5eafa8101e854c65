/*
 * Builds a folder path from an override or the environment and creates it with any missing
 * parents, keeping no state.
 */
#include "platform/device/UserFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace UserFolder {

std::string Resolve(const std::string& override, const char* variable, const char* underHome, const char* what,
                    Log::Level level) {
  std::string path = override;
  if (path.empty()) {
    const char* xdg = std::getenv(variable);
    const char* home = std::getenv("HOME");
    // With HOME=/home/u and underHome ".cache" this gives /home/u/.cache/spintops. Without HOME
    // the path is relative to the working directory.
    path = xdg && *xdg ? std::string(xdg) + "/spintops"
                       : std::string(home && *home ? home : ".") + "/" + underHome + "/spintops";
  }
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) Log::Write(level, std::string("Cannot create the ") + what + " " + path + ": " + ec.message());
  return path;
}

}  // namespace UserFolder
