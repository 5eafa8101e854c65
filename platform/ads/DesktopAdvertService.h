#pragma once
// The desktop stand-in of the engine's advert service. Its three placements load for a
// moment after it starts and again after each showing; a video plays through the advert
// presenter, where a person can let it finish, skip it or close it (a failed showing).
#include <map>
#include <memory>
#include <string>

#include "platform/ads/AdvertService.h"

class DesktopAdvertService : public AdvertService {
 public:
  static constexpr float kLoadSeconds = 1.0f;
  static constexpr float kVideoSeconds = 5.0f;
  static constexpr const char* kPlacements[] = {"banner", "video", "rewardedVideo"};

  DesktopAdvertService();
  bool IsReady(const std::string& placementId) const override;
  bool IsShowableAdvert(const std::string& placementId) const override;
  void Show(const std::string& placementId, ResultHandler onResult) override;

 private:
  void Load(const std::string& placementId);
  // Readiness per placement, shared with the loads in flight.
  std::shared_ptr<std::map<std::string, bool>> ready_;
};
