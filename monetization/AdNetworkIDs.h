/*
 * Plain value types that hold text and compare member by member. A network record starts blank or
 * is built whole from strings taken by value and moved in. The settings code fills the records
 * from its JSON asset or copies them out of the flat AdIds in SetupAdNetworkIDs, and keeps one
 * optional record per network and store.
 */
#pragma once
// Identifier records of the advert networks, one per network and store, and the per-store
// record of every identifier that the configuration server hands out.
#include <string>

struct AdMobIDs {
  std::string AppID, BannerAdUnit, InterstitalAdUnit, RewardedVideoAdUnit, NativeAdvancedAdUnit;
  AdMobIDs() = default;
  // All five parameters are strings, so a swapped pair still compiles. Callers must keep the order
  // app, banner, interstitial, rewarded, native; SetupAdNetworkIDs passes admobNativeExpress as
  // the last one.
  AdMobIDs(std::string appID, std::string banner, std::string interstitial, std::string rewarded, std::string native)
      : AppID(std::move(appID)),
        BannerAdUnit(std::move(banner)),
        InterstitalAdUnit(std::move(interstitial)),
        RewardedVideoAdUnit(std::move(rewarded)),
        NativeAdvancedAdUnit(std::move(native)) {}
  bool operator==(const AdMobIDs&) const = default;
};

struct AdColonyIDs {
  std::string AppID, InterstitalZoneID;
  AdColonyIDs() = default;
  AdColonyIDs(std::string appID, std::string zone) : AppID(std::move(appID)), InterstitalZoneID(std::move(zone)) {}
  bool operator==(const AdColonyIDs&) const = default;
};

struct AppLovinIDs {
  std::string SDKKey;
  AppLovinIDs() = default;
  // Explicit, so a bare string does not silently turn into a record where one is expected.
  explicit AppLovinIDs(std::string key) : SDKKey(std::move(key)) {}
  bool operator==(const AppLovinIDs&) const = default;
};

struct HeyzapIDs {
  std::string PublisherID;
  HeyzapIDs() = default;
  explicit HeyzapIDs(std::string id) : PublisherID(std::move(id)) {}
  bool operator==(const HeyzapIDs&) const = default;
};

struct LeadboltIDs {
  std::string APIKey;
  LeadboltIDs() = default;
  explicit LeadboltIDs(std::string key) : APIKey(std::move(key)) {}
  bool operator==(const LeadboltIDs&) const = default;
};

struct VantorAdsIDs {
  std::string AppID;
  VantorAdsIDs() = default;
  explicit VantorAdsIDs(std::string appID) : AppID(std::move(appID)) {}
  bool operator==(const VantorAdsIDs&) const = default;
};

struct VungleIDs {
  std::string AppID, InterstitialPlacementID, RewardedVideoPlacementID;
  VungleIDs() = default;
  VungleIDs(std::string appID, std::string interstitial, std::string rewarded)
      : AppID(std::move(appID)),
        InterstitialPlacementID(std::move(interstitial)),
        RewardedVideoPlacementID(std::move(rewarded)) {}
  bool operator==(const VungleIDs&) const = default;
};

// Member names are the keys of the stored and served form.
struct AdIds {
  // These two describe the entry itself and are not copied into a network record by
  // SetupAdNetworkIDs.
  std::string identifier, platform;
  std::string admobAppId, admobBanner, admobInterstitial, admobRewardedVideo, admobNativeExpress;
  std::string adColonyAppId, adColonyInterstitalZoneIDZoneId;
  std::string applovinSDKKey;
  // These have no record type above, so they stay here when SetupAdNetworkIDs copies the other
  // networks' values.
  std::string facebookBanner, facebookInterstitial, facebookRewardedVideo, facebookNativeAd;
  std::string heyzappublisherID, leadboltAPIKey, vantorAdsAppId;
  std::string vungleAppId, vungleInterstitialPlacementID, vungleRewardedVideoPlacementID;
  bool operator==(const AdIds&) const = default;
};
