#pragma once
// The monetization package's configuration asset, shipped as
// assets/resources/PellamInteractive/Pursewise/PWSettings.json. Values changed while the game
// runs (test mode, appended sequences) live in memory only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monetization/AdNetworkIDs.h"
#include "monetization/RewardedAdSequence.h"

class PWSettings {
 public:
  enum class BrandNames : std::int32_t { Glimmerbay = 0, Hopwillow = 1, Quarrytop = 2 };
  enum class BannerSizes : std::int32_t { SMART = 0, STANDARD = 1 };
  enum class BannerPositions : std::int32_t { TOP = 0, BOTTOM = 1 };
  enum class IconPosition : std::int32_t { BottomLeft = 0, BottomRight = 1 };

  // The identifiers each network publishes for test adverts; used in test mode.
  struct NetworkTestIDs {
    AdMobIDs AdMob{"", "ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/1033173712",
                   "ca-app-pub-3940256099942544/5224354917", "ca-app-pub-3940256099942544/2247696110"};
    AdColonyIDs AdColony{"app185a7e71e1714831a49ec7", "vz06e8c32a037749699e7050"};
    VungleIDs Vungle{"591236625b2480ac40000028", "DEFAULT18080", "PLMT03R02739"};
  };
  // Hosts of the six privacy pages: each brand's own and the one of its bundle word.
  struct PrivacyPageHosts {
    std::string Glimmerbay = "https://www.glimmerbay.example";
    std::string Dunmarsh = "https://www.dunmarsh.example";
    std::string Hopwillow = "https://www.hopwillow.example";
    std::string Velloway = "https://www.velloway.example";
    std::string Quarrytop = "https://www.quarrytop.example";
    std::string Orrisfield = "https://www.orrisfield.example";
  };

  static constexpr const char* PWSettingsAssetName = "PWSettings";
  static constexpr const char* PWSettingsPath = "Resources/PellamInteractive/Pursewise";
  static constexpr const char* PWSettingsAssetExtension = ".asset";
  static constexpr const char* ResourcePath = "PellamInteractive/Pursewise/PWSettings";

  bool EnablePlugin = false, CanGetIDs = false, EnableSave = false;
  AdIds GooglePlayStoreIds, AmazonStoreIds, AppleStoreIds;
  std::string UserSignature;
  BrandNames Brand = BrandNames::Glimmerbay;
  std::string BundleIdentifier;
  bool ShowLogs = false;
  bool VantorAnalytics = false, GameAnalytics = false, AdMob = false, AdColony = false, AppLovin = false,
       FacebookAds = false, Leadbolt = false, VantorAds = false, Vungle = false, Heyzap = false, PellamAds = false;
  bool TestMode = false;
  BannerSizes BannerSize = BannerSizes::SMART;
  BannerPositions BannerPosition = BannerPositions::TOP;
  std::vector<RewardedAdSequence> RewardedAdSequences;
  // Per store; none until the asset or SetupAdNetworkIDs provides one.
  std::optional<AdMobIDs> AdMobGooglePlay, AdMobAmazonStore, AdMobAppleStore;
  std::optional<AdColonyIDs> AdColonyGooglePlay, AdColonyAmazonStore, AdColonyAppleStore;
  std::optional<AppLovinIDs> AppLovinGooglePlay, AppLovinAmazonStore, AppLovinAppleStore;
  std::optional<HeyzapIDs> HeyzapGooglePlay, HeyzapAmazonStore, HeyzapAppleStore;
  std::optional<LeadboltIDs> LeadboltGooglePlay, LeadboltAmazonStore, LeadboltAppleStore;
  IconPosition IconAdPosition = IconPosition::BottomLeft;
  std::optional<VantorAdsIDs> VantorAdsGooglePlay, VantorAdsAmazonStore, VantorAdsAppleStore;
  std::optional<VungleIDs> VungleGooglePlay, VungleAmazonStore, VungleAppleStore;
  NetworkTestIDs TestIdentifiers;
  PrivacyPageHosts PrivacyHosts;

  // The asset, loaded on first use; the defaults above when it is missing or unreadable.
  static PWSettings* Instance();
  // Drops the loaded asset so the next Instance() loads it again (tests).
  static void Unload();

  static bool IsAmazonDevice();
  static std::optional<AdMobIDs> FetchAdMobIDs();
  static std::optional<AdColonyIDs> FetchAdColonyIDs();
  static std::optional<AppLovinIDs> FetchAppLovinIDs();
  static std::optional<HeyzapIDs> FetchHeyzapIDs();
  static std::optional<LeadboltIDs> FetchLeadboltIDs();
  static std::optional<VantorAdsIDs> FetchVantorAdsIDs();
  static std::optional<VungleIDs> FetchVungleIDs();
  static BannerSizes FetchBannerSize();
  static BannerPositions FetchBannerPosition();
  static BrandNames GetProjectBrand();
  static IconPosition GetPellamIconPosition();
  static std::string GetUserSignature();
  static bool IsShowLogsEnabled();
  static bool IsTestModeEnabled();
  static void SetTestMode(bool test);

  void SetupAdNetworkIDs();
  void ResetAdNetworkIDs();
  void EnableSaveButton() { EnableSave = true; }
  void SaveButton1() { EnableSave = false; }
  void SaveButton2() { EnableSave = false; }

  // Configuration-screen operations; they do nothing while the game runs.
  void GetAdNetworkIDs() {}
  void SyncNetworkData() {}
  void ResetPW() {}
  void FetchAdIDs() {}
  void ToggleVantorAnalytics(bool) {}
  void ToggleGameAnalytics(bool) {}
  void ToggleAdMob(bool) {}
  void ToggleAdColony(bool) {}
  void ToggleAppLovin(bool) {}
  void ToggleFacebookAds(bool) {}
  void ToggleHeyzap(bool) {}
  void ToggleLeadbolt(bool) {}
  void TogglePellamAds(bool) {}
  void ToggleVantorAds(bool) {}
  void ToggleVungle(bool) {}
  void ToggleCompletePlugin(bool) {}

  // Sequences by list position (not by their Index field); a position outside the list
  // throws std::out_of_range.
  static RewardedAdSequence::AdvertType GetPrimaryRewardedVideoAdSequence(int index);
  static RewardedAdSequence::AdvertType GetSecondaryRewardedVideoAdSequence(int index);
  static std::string GetPrimaryRewardedVideoAdSequenceName(int index);
  static std::string GetSecondaryRewardedVideoAdSequenceName(int index);
  static void OverrideRewardedVideoNetworkSequence(bool alt, int index, int primary, int secondary);
  static void OverridBannerNetworkSequence(bool, int, int, int) {}
  static void OverrideInterstitialNetworkSequence(bool, int, int, int) {}
  static void OverrideNativeAdNetworkSequence(bool, int, int, int) {}
  static void ResetNetworkSequences() {}

 private:
  static const RewardedAdSequence& SequenceAt(int index);
  static inline std::unique_ptr<PWSettings> instance;
};

// "VUNGLEREWARDEDVIDEO" for a named network, the decimal value for 2, 4 and others.
std::string ToString(RewardedAdSequence::AdvertType network);
