/*
 * Passes the override as it stands on each Path() call, so a later SetOverride counts from the
 * next call; a process reset clears it.
 */
#include "platform/device/CacheFolder.h"

#include "platform/device/UserFolder.h"
#include "platform/engine/ProcessReset.h"

namespace {
std::string g_override;
const ProcessReset resetOverride([] { g_override.clear(); });
}  // namespace

std::string CacheFolder::Path() {
  return UserFolder::Resolve(g_override, "XDG_CACHE_HOME", ".cache", "cache folder", Log::Level::Warning);
}

void CacheFolder::SetOverride(const std::string& path) { g_override = path; }
