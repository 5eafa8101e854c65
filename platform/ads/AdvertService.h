#pragma once
// The engine maker's advert service: adverts by placement ("banner", "video",
// "rewardedVideo"), each ready once loaded, shown with a finished / skipped / failed result.
// Desktop runs get the desktop stand-in; an Android build installs the real service.
#include <functional>
#include <memory>
#include <string>

class AdvertService {
 public:
  enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };
  using ResultHandler = std::function<void(ShowResult)>;

  virtual ~AdvertService() = default;
  virtual bool IsReady(const std::string& placementId) const = 0;
  // Whether the placement's content is an advert that can be shown.
  virtual bool IsShowableAdvert(const std::string& placementId) const = 0;
  // The result, when asked for, arrives on the main thread between frames.
  virtual void Show(const std::string& placementId, ResultHandler onResult) = 0;

  // The installed service; the desktop one unless another was installed.
  static AdvertService& Get();
  static void Install(std::unique_ptr<AdvertService> service);
};
