/*
 * Hands UserFolder the current override on each call, so Path and Join both follow a later
 * SetOverride.
 */
#include "platform/device/DataFolder.h"

#include "platform/device/UserFolder.h"

namespace {
std::string g_override;
}  // namespace

std::string DataFolder::Path() {
  return UserFolder::Resolve(g_override, "XDG_DATA_HOME", ".local/share", "data folder", Log::Level::Error);
}

void DataFolder::SetOverride(const std::string& path) { g_override = path; }

std::string DataFolder::Join(const std::string& fileName) { return Path() + "/" + fileName; }
