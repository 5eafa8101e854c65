#include "platform/java/JavaHost.h"

#include "platform/java/DesktopHost.h"
#include "platform/engine/ProcessReset.h"

namespace {
struct Selection {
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
  if (!s.made) Select(std::make_unique<DesktopHost>());
  return s.host.get();
}

namespace {
const ProcessReset resetHost([] { TheSelection() = {}; });
}  // namespace
