/*
 * Settles which folder saves go to, from process-wide state. SetOverride and RequireHandedIn
 * affect only the Path and Join calls made after them. An empty Path means there is no folder.
 */
#include "platform/device/DataFolder.h"

#include <atomic>

#include "platform/device/UserFolder.h"
#include "platform/engine/DeviceBuild.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"

namespace {
std::string g_override;
bool g_requireHandedIn = kDeviceBuild;
std::atomic<bool> g_missingSaid{false};
const ProcessReset resetRequirement([] {
  g_requireHandedIn = kDeviceBuild;
  g_missingSaid = false;
});
}  // namespace

std::string DataFolder::Path() {
  if (g_override.empty() && g_requireHandedIn) {
    // The exchange lets one caller log, even when several threads ask at once.
    if (!g_missingSaid.exchange(true)) {
      Log::Error("No data folder was handed in: progress is kept in memory only, until the game closes");
    }
    return "";
  }
  return UserFolder::Resolve(g_override, "XDG_DATA_HOME", ".local/share", "data folder", Log::Level::Error);
}

void DataFolder::SetOverride(const std::string& path) { g_override = path; }

void DataFolder::RequireHandedIn() { g_requireHandedIn = true; }

std::string DataFolder::Join(const std::string& fileName) {
  const std::string folder = Path();
  // Without the empty check the result would be "/" + fileName, in the filesystem root.
  return folder.empty() ? "" : folder + "/" + fileName;
}
