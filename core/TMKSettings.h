#pragma once
// The kit's configuration asset, shipped as assets/resources/PellamInteractive/Tamsel/TMKSettings.json.
// Values changed while the game runs live in memory only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Enumerations.h"

class TMKSettings {
 public:
  enum class BrandNames : std::int32_t { Glimmerbay = 0, Hopwillow = 1, Quarrytop = 2 };
  enum class ProjectCategory : std::int32_t {
    Action = 0,
    Adventure = 1,
    Arcade = 2,
    Board = 3,
    Card = 4,
    Casino = 5,
    Casual = 6,
    Education = 7,
    Music = 8,
    Puzzle = 9,
    Racing = 10,
    RolePlaying = 11,
    Simulation = 12,
    Sports = 13,
    Strategy = 14,
    Trivia = 15,
    Word = 16
  };
  enum class AdType : std::int32_t { ICON = 0, INTERSTITIAL = 1 };

  struct advertisementSettings {
    bool Use = false;
    std::int32_t SequenceID = 0;
    AdTypes AdType = AdTypes::NetworkAd;
    Scenes SceneName = Scenes::SplashScreen;
    advertisementSettings() = default;
    advertisementSettings(bool enabled, Scenes scene, AdTypes adTypes, std::int32_t id)
        : Use(enabled), SequenceID(id), AdType(adTypes), SceneName(scene) {}
  };
  struct CrossPromoAdData {
    std::string image;  // texture resource name
    std::string iosRateUsLink;
  };
  struct CrossPromoAdId {
    std::string adId;
  };
  struct TMKProjectSettingData {
    std::string bundleId, version, platform, projectName, projectBrand, projectCategory;
    std::int32_t showAds = 0, showCrossPromoAds = 0;
  };
  struct MoreFunURL {
    std::string amazonMoreFun, googleMoreFun, iOSMoreFun, fbLikeUs;
  };

  static constexpr const char* TMKSettingsAssetName = "TMKSettings";
  static constexpr const char* TMKSettingsPath = "Resources/PellamInteractive/Tamsel";
  static constexpr const char* TMKSettingsAssetExtension = ".asset";
  static constexpr const char* ResourcePath = "PellamInteractive/Tamsel/TMKSettings";

  // What the asset may ask for; a value outside is clamped to the nearest end with a
  // warning (a fade of 1e30 s would hold the splash screen for ever).
  static constexpr float kMaxFadeDuration = 5;
  static constexpr std::int32_t kMaxPlayableLevels = 100;
  static constexpr std::int32_t kMaxSelectable = 64;  // players and tops

  std::string UserSignature;
  std::string ProjectName;
  std::string CompanyName;
  std::string BundleIdentifier;
  std::string AppleID;
  std::string ProjectVersion;
  BrandNames Brand = BrandNames::Glimmerbay;
  ProjectCategory Category = ProjectCategory::Action;
  bool EnableAdvertisements = false;
  bool EnableCrossPromo = false;
  bool EnableLogs = false;
  std::string Icon;
  std::vector<std::string> InterstitialAds;
  std::string GooglePlay_RateUs;
  std::string Amazon_RateUs;
  std::string AppleStore_RateUs;
  std::string GooglePlay = "Link not fetched from server yet.";
  std::string AmazonStore = "Link not fetched from server yet.";
  std::string AppleStore = "Link not fetched from server yet.";
  std::string FacebookPage = "Link not fetched from server yet.";
  float FadeDuration = 0;
  std::int32_t PlayableLevels = 10;
  bool LockLevels = true;
  std::int32_t TotalPlayers = 3;
  std::int32_t TotalTops = 7;
  bool LockPlayers = true;
  std::vector<advertisementSettings> AdvertisementSequence;
  bool ProjectSynced = false;
  bool PWNotAvailable = true;
  bool CanCreateProject = false;
  bool CanUploadIcon = false;
  bool CanUploadInterstitial = false;
  bool CanCreateCrossPromoIDs = false;
  std::string ProjectDataURL;
  std::string AdImageURL;
  std::string CrossPromoIDSyncURL;
  std::string CrossPromoIDFetchURL;
  std::string SceneAdStatusURL;
  CrossPromoAdData IconData;
  std::vector<CrossPromoAdData> InterstitialData;
  std::string adInterstitialName = "AdInterstitial";
  // Scheme and host of the advert-configuration server ("https://host[:port]"); empty: never fetched.
  std::string AdConfigServer;

  // The asset, loaded on first use; the defaults above, with one warning, when it is
  // missing or unreadable.
  static TMKSettings* Instance();
  // Drops the loaded asset so the next Instance() loads it again (tests).
  static void Unload();

  static std::string GetUserSignature();
  static std::string GetCurrentPlatform();
  static std::string GetProjectBrand();
  static int GetPlayableLevels();
  static float GetFadeDuration();
  static bool GetLevelLockStatus();
  static bool GetPlayerLockStatus();
  static int GetTotalPlayers();
  static void SetTotalPlayers(int count);
  static int GetTotalTops();
  static void SetTotalTops(int count);
  static bool IsAdvertisementsEnabled();
  static void SetAdvertisementsEnabled(bool state);
  static bool IsCrossPromoEnabled();
  static void SetCrossPromoEnabled(bool state);
  static bool IsLogsEnabled();
  static bool IsAmazonDevice();
  static std::string GetRateUsURL();
  static std::string GetMoreFunURL();
  static std::string GetFacebookURL();
  static AdTypes GetCurrentSceneAdType(Scenes Scene);
  static int GetCurrentSceneSequenceID(Scenes Scene);
  static bool GetCurrentSceneAdStatus(Scenes Scene);
  // Answers how many entries it changed.
  static int SetAdvertisementSequence(const std::string& sceneName, bool useIt, AdTypes adType);
  // The use flag alone, for a record whose advert type cannot be taken; answers as above.
  static int SetAdvertisementUse(const std::string& sceneName, bool useIt);
  static void ShowMessage(const std::string& message);
  static void ShowWarning(const std::string& message);
  static void ShowError(const std::string& message);

 private:
  static inline std::unique_ptr<TMKSettings> instance;
};
