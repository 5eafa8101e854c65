#pragma once
// Which rewarded network a sequence index tries first and second.
#include <cstdint>

// The four advert kinds a sequence can be configured for.
enum class NetworkAdType : std::int32_t { Banner = 0, Interstitial = 1, RewardedVideo = 2, NativeAd = 3 };

struct RewardedAdSequence {
  // 2 and 4 are unnamed values; stored ones may hold them.
  enum class AdvertType : std::int32_t {
    NONE = 0,
    ADMOBREWARDEDVIDEO = 1,
    FACEBOOKREWARDEDVIDEO = 3,
    VANTORADSREWARDEDVIDEO = 5,
    VUNGLEREWARDEDVIDEO = 6,
  };

  bool Alt = false;
  std::int32_t Index = 0;
  AdvertType PrimaryNetwork = AdvertType::NONE;
  AdvertType SecondaryNetwork = AdvertType::NONE;

  RewardedAdSequence() = default;
  RewardedAdSequence(bool alt, std::int32_t index, AdvertType primaryNetwork, AdvertType secondaryNetwork)
      : Alt(alt), Index(index), PrimaryNetwork(primaryNetwork), SecondaryNetwork(secondaryNetwork) {}
  bool operator==(const RewardedAdSequence&) const = default;
};
