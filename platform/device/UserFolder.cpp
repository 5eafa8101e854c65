#include "platform/device/UserFolder.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/engine/ProcessReset.h"

namespace {
// Folders asked for but not made, each said once: every save, preference and frame asks
// again, and one line tells the player's log all there is. Any thread may ask (sound loading).
std::mutex g_saidMutex;
std::set<std::string> g_said;
const ProcessReset resetSaid([] {
  std::lock_guard lock(g_saidMutex);
  g_said.clear();
});

// True the first time `path` fails since it was last made (or ever).
bool FirstFailure(const std::string& path, bool failed) {
  std::lock_guard lock(g_saidMutex);
  if (!failed) {
    g_said.erase(path);
    return false;
  }
  return g_said.insert(path).second;
}
}  // namespace

namespace UserFolder {

std::string Resolve(const std::string& override, const char* variable, const char* underHome, const char* what,
                    Log::Level level) {
  std::string path = override;
  if (path.empty()) {
    const char* xdg = std::getenv(variable);
    const char* home = std::getenv("HOME");
    path = xdg && *xdg ? std::string(xdg) + "/spintops"
                       : std::string(home && *home ? home : ".") + "/" + underHome + "/spintops";
  }
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (FirstFailure(path, static_cast<bool>(ec))) {
    Log::Write(level, std::string("Cannot create the ") + what + " " + path + ": " + ec.message());
  }
  return path;
}

}  // namespace UserFolder
