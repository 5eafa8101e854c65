/*
 * Holds the process's choice of Java host, with a default built on first use of Current unless
 * Select came earlier.
 */
#include "platform/java/JavaHost.h"

#include "platform/engine/DeviceBuild.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"
#include "platform/java/DesktopHost.h"

namespace {
struct Selection {
  // Tells a chosen null host from no choice yet. After Select(nullptr), or a device default of
  // null, Current keeps returning null and does not build or log again.
  bool made = false;
  std::unique_ptr<JavaHost> host;
};
Selection& TheSelection() {
  static Selection selection;
  return selection;
}
}  // namespace

void JavaHost::Select(std::unique_ptr<JavaHost> host) {
  Selection& s = TheSelection();
  s.made = true;
  s.host = std::move(host);
}

JavaHost* JavaHost::Current() {
  Selection& s = TheSelection();
  if (!s.made) Select(Default(kDeviceBuild));
  return s.host.get();
}

std::unique_ptr<JavaHost> JavaHost::Default(bool deviceBuild) {
  if (!deviceBuild) return std::make_unique<DesktopHost>();
  Log::Error("No Java host was selected: reward requests will not be answered (start the game with --host jvm)");
  return nullptr;
}

namespace {
const ProcessReset resetHost([] { TheSelection() = {}; });
}  // namespace
