#include "core/TMKSettings.h"

#include <nlohmann/json.hpp>

#include "platform/device/AssetFields.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Resources.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"

namespace {
using json = nlohmann::json;

constexpr const char* kAsset = "TMKSettings";

template <class T>
void Field(const json& j, const char* key, T& out) {
  AssetFields::Read(j, key, out, kAsset);
}

template <class T>
void BoundedField(const json& j, const char* key, T& out, T lo, T hi) {
  AssetFields::ReadClamped(j, key, out, lo, hi, kAsset);
}

template <class E>
void EnumField(const json& j, const char* key, E& out, int count) {
  AssetFields::ReadEnum(j, key, out, count, kAsset);
}

void CrossPromo(const json& j, TMKSettings::CrossPromoAdData& out) {
  if (!j.is_object()) return;
  Field(j, "image", out.image);
  Field(j, "iosRateUsLink", out.iosRateUsLink);
}

std::unique_ptr<TMKSettings> FromAsset(const json& j) {
  if (!j.is_object()) return nullptr;
  auto s = std::make_unique<TMKSettings>();
  Field(j, "UserSignature", s->UserSignature);
  Field(j, "ProjectName", s->ProjectName);
  Field(j, "CompanyName", s->CompanyName);
  Field(j, "BundleIdentifier", s->BundleIdentifier);
  Field(j, "AppleID", s->AppleID);
  Field(j, "ProjectVersion", s->ProjectVersion);
  EnumField(j, "Brand", s->Brand, 3);
  EnumField(j, "Category", s->Category, 17);
  Field(j, "EnableAdvertisements", s->EnableAdvertisements);
  Field(j, "EnableCrossPromo", s->EnableCrossPromo);
  Field(j, "EnableLogs", s->EnableLogs);
  Field(j, "Icon", s->Icon);
  Field(j, "InterstitialAds", s->InterstitialAds);
  Field(j, "GooglePlay_RateUs", s->GooglePlay_RateUs);
  Field(j, "Amazon_RateUs", s->Amazon_RateUs);
  Field(j, "AppleStore_RateUs", s->AppleStore_RateUs);
  Field(j, "GooglePlay", s->GooglePlay);
  Field(j, "AmazonStore", s->AmazonStore);
  Field(j, "AppleStore", s->AppleStore);
  Field(j, "FacebookPage", s->FacebookPage);
  BoundedField(j, "FadeDuration", s->FadeDuration, 0.0f, TMKSettings::kMaxFadeDuration);
  BoundedField(j, "PlayableLevels", s->PlayableLevels, 1, TMKSettings::kMaxPlayableLevels);
  Field(j, "LockLevels", s->LockLevels);
  BoundedField(j, "TotalPlayers", s->TotalPlayers, 1, TMKSettings::kMaxSelectable);
  BoundedField(j, "TotalTops", s->TotalTops, 1, TMKSettings::kMaxSelectable);
  Field(j, "LockPlayers", s->LockPlayers);
  if (auto it = j.find("AdvertisementSequence"); it != j.end() && it->is_array()) {
    for (const json& e : *it) {
      if (!e.is_object()) continue;
      TMKSettings::advertisementSettings a;
      Field(e, "Use", a.Use);
      Field(e, "SequenceID", a.SequenceID);
      EnumField(e, "AdType", a.AdType, 3);
      EnumField(e, "SceneName", a.SceneName, 6);
      s->AdvertisementSequence.push_back(a);
    }
  }
  Field(j, "ProjectSynced", s->ProjectSynced);
  Field(j, "PWNotAvailable", s->PWNotAvailable);
  Field(j, "CanCreateProject", s->CanCreateProject);
  Field(j, "CanUploadIcon", s->CanUploadIcon);
  Field(j, "CanUploadInterstitial", s->CanUploadInterstitial);
  Field(j, "CanCreateCrossPromoIDs", s->CanCreateCrossPromoIDs);
  Field(j, "ProjectDataURL", s->ProjectDataURL);
  Field(j, "AdImageURL", s->AdImageURL);
  Field(j, "CrossPromoIDSyncURL", s->CrossPromoIDSyncURL);
  Field(j, "CrossPromoIDFetchURL", s->CrossPromoIDFetchURL);
  Field(j, "SceneAdStatusURL", s->SceneAdStatusURL);
  if (auto it = j.find("IconData"); it != j.end()) CrossPromo(*it, s->IconData);
  if (auto it = j.find("InterstitialData"); it != j.end() && it->is_array()) {
    for (const json& e : *it) {
      TMKSettings::CrossPromoAdData d;
      CrossPromo(e, d);
      s->InterstitialData.push_back(d);
    }
  }
  Field(j, "adInterstitialName", s->adInterstitialName);
  Field(j, "AdConfigServer", s->AdConfigServer);
  return s;
}

const char* BrandName(TMKSettings::BrandNames b) {
  switch (b) {
    case TMKSettings::BrandNames::Glimmerbay: return "Glimmerbay";
    case TMKSettings::BrandNames::Hopwillow: return "Hopwillow";
    case TMKSettings::BrandNames::Quarrytop: return "Quarrytop";
  }
  return "Glimmerbay";
}
}  // namespace

TMKSettings* TMKSettings::Instance() {
  if (instance) return instance.get();
  auto asset = Resources::Load(ResourcePath);
  if (asset) instance = FromAsset(*asset);
  // An asset that is there but unreadable has had its warning from the loader.
  if (!asset && !Resources::Exists(ResourcePath)) {
    Log::Warning(std::string("TMKSettings: the settings asset ") + ResourcePath + " is missing; using the defaults");
  } else if (asset && !instance) {
    Log::Warning(std::string("TMKSettings: the settings asset ") + ResourcePath + " is not an object; using the defaults");
  }
  if (!instance) instance = std::make_unique<TMKSettings>();
  return instance.get();
}

void TMKSettings::Unload() { instance.reset(); }

std::string TMKSettings::GetUserSignature() { return Instance()->UserSignature; }
std::string TMKSettings::GetCurrentPlatform() { return "Android"; }
std::string TMKSettings::GetProjectBrand() { return BrandName(Instance()->Brand); }
int TMKSettings::GetPlayableLevels() { return Instance()->PlayableLevels; }
float TMKSettings::GetFadeDuration() { return Instance()->FadeDuration; }
bool TMKSettings::GetLevelLockStatus() { return Instance()->LockLevels; }
bool TMKSettings::GetPlayerLockStatus() { return Instance()->LockPlayers; }
int TMKSettings::GetTotalPlayers() { return Instance()->TotalPlayers; }
void TMKSettings::SetTotalPlayers(int count) { Instance()->TotalPlayers = count; }
int TMKSettings::GetTotalTops() { return Instance()->TotalTops; }
void TMKSettings::SetTotalTops(int count) { Instance()->TotalTops = count; }
bool TMKSettings::IsAdvertisementsEnabled() { return Instance()->EnableAdvertisements; }
void TMKSettings::SetAdvertisementsEnabled(bool state) { Instance()->EnableAdvertisements = state; }
bool TMKSettings::IsCrossPromoEnabled() { return Instance()->EnableCrossPromo; }
void TMKSettings::SetCrossPromoEnabled(bool state) { Instance()->EnableCrossPromo = state; }
bool TMKSettings::IsLogsEnabled() { return Instance()->EnableLogs; }

bool TMKSettings::IsAmazonDevice() {
  const std::string& model = DeviceInfo::Model();
  return model.find("Amazon") != std::string::npos || model.find("amazon") != std::string::npos;
}

std::string TMKSettings::GetRateUsURL() {
  return IsAmazonDevice() ? Instance()->Amazon_RateUs : Instance()->GooglePlay_RateUs;
}
std::string TMKSettings::GetMoreFunURL() {
  return IsAmazonDevice() ? Instance()->AmazonStore : Instance()->GooglePlay;
}
std::string TMKSettings::GetFacebookURL() { return Instance()->FacebookPage; }

AdTypes TMKSettings::GetCurrentSceneAdType(Scenes Scene) {
  AdTypes result = AdTypes::NetworkAd;
  for (const auto& e : Instance()->AdvertisementSequence) {
    if (e.SceneName == Scene) result = e.AdType;
  }
  return result;
}

int TMKSettings::GetCurrentSceneSequenceID(Scenes Scene) {
  int result = 0;
  for (const auto& e : Instance()->AdvertisementSequence) {
    if (e.SceneName == Scene) result = e.SequenceID;
  }
  return result;
}

bool TMKSettings::GetCurrentSceneAdStatus(Scenes Scene) {
  bool result = true;
  for (const auto& e : Instance()->AdvertisementSequence) {
    if (e.SceneName == Scene) result = e.Use;
  }
  return result;
}

int TMKSettings::SetAdvertisementSequence(const std::string& sceneName, bool useIt, AdTypes adType) {
  int changed = 0;
  for (auto& e : Instance()->AdvertisementSequence) {
    if (ToString(e.SceneName) == sceneName) {
      e.Use = useIt;
      e.AdType = adType;
      ++changed;
    }
  }
  return changed;
}

void TMKSettings::ShowMessage(const std::string& message) {
  if (IsLogsEnabled()) Log::Info("Tamsel: " + message);
}
void TMKSettings::ShowWarning(const std::string& message) { ShowMessage(message); }
void TMKSettings::ShowError(const std::string& message) { ShowMessage(message); }

namespace {
const ProcessReset resetSettings([] { TMKSettings::Unload(); });
}  // namespace
