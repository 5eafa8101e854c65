/*
 * Holds the process's single advert service, building the desktop one on the first Get. A process
 * reset drops it, and the next Get builds afresh.
 */
#include "platform/ads/AdvertService.h"

#include "platform/ads/DesktopAdvertService.h"
#include "platform/engine/ProcessReset.h"

namespace {
std::unique_ptr<AdvertService> g_service;
}

AdvertService& AdvertService::Get() {
  if (!g_service) g_service = std::make_unique<DesktopAdvertService>();
  return *g_service;
}

void AdvertService::Install(std::unique_ptr<AdvertService> service) { g_service = std::move(service); }

namespace {
const ProcessReset resetService([] { g_service.reset(); });
}  // namespace
