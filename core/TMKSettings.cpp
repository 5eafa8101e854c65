/*
 * Loads the project settings from a JSON asset and answers questions about them: level and player
 * counts, locks, store links, logging and the ads of each scene. The static getters and setters go
 * through Instance, which reads the asset on first use and falls back to default settings when it
 * cannot. Setters change only that object in memory, so their effect lasts until Unload. The
 * per-scene ad lookups and changes share one list, AdvertisementSequence, whose order matters.
 */
#include "core/TMKSettings.h"

#include <nlohmann/json.hpp>

#include "platform/device/AssetFields.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Resources.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"

namespace {
using json = nlohmann::json;

constexpr AssetFields::Reader kFields{"TMKSettings"};

void CrossPromo(const json& j, TMKSettings::CrossPromoAdData& out) {
  // Anything but an object leaves `out` as the caller made it, which the InterstitialData loop
  // below relies on.
  if (!j.is_object()) return;
  kFields.Read(j, "image", out.image);
  kFields.Read(j, "iosRateUsLink", out.iosRateUsLink);
}

std::unique_ptr<TMKSettings> FromAsset(const json& j) {
  // Null tells Instance that the asset parsed but is not an object, so it can warn about that and
  // use the defaults.
  if (!j.is_object()) return nullptr;
  auto s = std::make_unique<TMKSettings>();
  kFields.Read(j, "UserSignature", s->UserSignature);
  kFields.Read(j, "ProjectName", s->ProjectName);
  kFields.Read(j, "CompanyName", s->CompanyName);
  kFields.Read(j, "BundleIdentifier", s->BundleIdentifier);
  kFields.Read(j, "AppleID", s->AppleID);
  kFields.Read(j, "ProjectVersion", s->ProjectVersion);
  kFields.Enum(j, "Brand", s->Brand, 3);
  kFields.Enum(j, "Category", s->Category, 17);
  kFields.Read(j, "EnableAdvertisements", s->EnableAdvertisements);
  kFields.Read(j, "EnableCrossPromo", s->EnableCrossPromo);
  kFields.Read(j, "EnableLogs", s->EnableLogs);
  kFields.Read(j, "Icon", s->Icon);
  kFields.Read(j, "InterstitialAds", s->InterstitialAds);
  kFields.Read(j, "GooglePlay_RateUs", s->GooglePlay_RateUs);
  kFields.Read(j, "Amazon_RateUs", s->Amazon_RateUs);
  kFields.Read(j, "AppleStore_RateUs", s->AppleStore_RateUs);
  kFields.Read(j, "GooglePlay", s->GooglePlay);
  kFields.Read(j, "AmazonStore", s->AmazonStore);
  kFields.Read(j, "AppleStore", s->AppleStore);
  kFields.Read(j, "FacebookPage", s->FacebookPage);
  // The numeric settings carry their limits with them; the level, player and top counts have 1 as
  // their lowest.
  kFields.Clamped(j, "FadeDuration", s->FadeDuration, 0.0f, TMKSettings::kMaxFadeDuration);
  kFields.Clamped(j, "PlayableLevels", s->PlayableLevels, 1, TMKSettings::kMaxPlayableLevels);
  kFields.Read(j, "LockLevels", s->LockLevels);
  kFields.Clamped(j, "TotalPlayers", s->TotalPlayers, 1, TMKSettings::kMaxSelectable);
  kFields.Clamped(j, "TotalTops", s->TotalTops, 1, TMKSettings::kMaxSelectable);
  kFields.Read(j, "LockPlayers", s->LockPlayers);
  if (auto it = j.find("AdvertisementSequence"); it != j.end() && it->is_array()) {
    // Entries keep the order of the file, which decides between two entries for the same scene:
    // the lookups below let the later one win.
    for (const json& e : *it) {
      if (!e.is_object()) continue;
      TMKSettings::advertisementSettings a;
      kFields.Read(e, "Use", a.Use);
      kFields.Read(e, "SequenceID", a.SequenceID);
      kFields.Enum(e, "AdType", a.AdType, 3);
      kFields.Enum(e, "SceneName", a.SceneName, 6);
      s->AdvertisementSequence.push_back(a);
    }
  }
  kFields.Read(j, "ProjectSynced", s->ProjectSynced);
  kFields.Read(j, "PWNotAvailable", s->PWNotAvailable);
  kFields.Read(j, "CanCreateProject", s->CanCreateProject);
  kFields.Read(j, "CanUploadIcon", s->CanUploadIcon);
  kFields.Read(j, "CanUploadInterstitial", s->CanUploadInterstitial);
  kFields.Read(j, "CanCreateCrossPromoIDs", s->CanCreateCrossPromoIDs);
  kFields.Read(j, "ProjectDataURL", s->ProjectDataURL);
  kFields.Read(j, "AdImageURL", s->AdImageURL);
  kFields.Read(j, "CrossPromoIDSyncURL", s->CrossPromoIDSyncURL);
  kFields.Read(j, "CrossPromoIDFetchURL", s->CrossPromoIDFetchURL);
  kFields.Read(j, "SceneAdStatusURL", s->SceneAdStatusURL);
  if (auto it = j.find("IconData"); it != j.end()) CrossPromo(*it, s->IconData);
  if (auto it = j.find("InterstitialData"); it != j.end() && it->is_array()) {
    for (const json& e : *it) {
      // Unlike the ad sequence above, an entry that is not an object is not skipped. It is added
      // with its default values, so positions in the list match those in the file.
      TMKSettings::CrossPromoAdData d;
      CrossPromo(e, d);
      s->InterstitialData.push_back(d);
    }
  }
  kFields.Read(j, "adInterstitialName", s->adInterstitialName);
  kFields.Read(j, "AdConfigServer", s->AdConfigServer);
  return s;
}

const char* BrandName(TMKSettings::BrandNames b) {
  switch (b) {
    case TMKSettings::BrandNames::Glimmerbay:
      return "Glimmerbay";
    case TMKSettings::BrandNames::Hopwillow:
      return "Hopwillow";
    case TMKSettings::BrandNames::Quarrytop:
      return "Quarrytop";
  }
  // Reached only when the value is none of the listed brands; such a value gets the same name as
  // the first brand.
  return "Glimmerbay";
}
}  // namespace

// The pointer belongs to the settings and is never null. It must not be kept across Unload, which
// destroys the object.
TMKSettings* TMKSettings::Instance() {
  if (instance) return instance.get();
  auto asset = Resources::Load(ResourcePath);
  // When this yields nothing, or FromAsset returns null, `instance` stays empty and the checks
  // below choose the warning that fits.
  if (asset) instance = FromAsset(*asset);
  // An asset that is there but unreadable has had its warning from the loader.
  if (!asset && !Resources::Exists(ResourcePath)) {
    Log::Warning(std::string("TMKSettings: the settings asset ") + ResourcePath + " is missing; using the defaults");
  } else if (asset && !instance) {
    Log::Warning(std::string("TMKSettings: the settings asset ") + ResourcePath +
                 " is not an object; using the defaults");
  }
  // The defaults are kept like loaded settings, so a bad asset is neither read nor warned about
  // again until Unload.
  if (!instance) instance = std::make_unique<TMKSettings>();
  return instance.get();
}

// Changes made through the setters are lost here, and the next getter reads the asset afresh.
void TMKSettings::Unload() { instance.reset(); }

std::string TMKSettings::GetUserSignature() { return Instance()->UserSignature; }
// A fixed answer; the Amazon check below affects only the store links.
std::string TMKSettings::GetCurrentPlatform() { return "Android"; }
std::string TMKSettings::GetProjectBrand() { return BrandName(Instance()->Brand); }
int TMKSettings::GetPlayableLevels() { return Instance()->PlayableLevels; }
float TMKSettings::GetFadeDuration() { return Instance()->FadeDuration; }
bool TMKSettings::GetLevelLockStatus() { return Instance()->LockLevels; }
bool TMKSettings::GetPlayerLockStatus() { return Instance()->LockPlayers; }
int TMKSettings::GetTotalPlayers() { return Instance()->TotalPlayers; }
// Like the other setters, this loads the settings first if need be, so a later first read cannot
// overwrite the new value.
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
  // Both spellings are tried because find is case-sensitive; the name may stand anywhere in the
  // model string.
  return model.find("Amazon") != std::string::npos || model.find("amazon") != std::string::npos;
}

std::string TMKSettings::GetRateUsURL() {
  // The device is checked at each call, and GetMoreFunURL makes the same choice between its own
  // pair of links.
  return IsAmazonDevice() ? Instance()->Amazon_RateUs : Instance()->GooglePlay_RateUs;
}
std::string TMKSettings::GetMoreFunURL() { return IsAmazonDevice() ? Instance()->AmazonStore : Instance()->GooglePlay; }
std::string TMKSettings::GetFacebookURL() { return Instance()->FacebookPage; }

AdTypes TMKSettings::GetCurrentSceneAdType(Scenes Scene) {
  // The answer for a scene that has no entry in the sequence.
  AdTypes result = AdTypes::NetworkAd;
  for (const auto& e : Instance()->AdvertisementSequence) {
    // The loop does not stop at a match, so the last entry for the scene wins.
    // GetCurrentSceneSequenceID and GetCurrentSceneAdStatus do the same, which keeps all three
    // answers from the same entry.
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
  // A scene without an entry counts as on. With two entries, Use true and then false, the answer
  // is false.
  bool result = true;
  for (const auto& e : Instance()->AdvertisementSequence) {
    if (e.SceneName == Scene) result = e.Use;
  }
  return result;
}

namespace {
// Runs `change` on every per-scene entry of that scene; answers how many there were.
template <class Change>
int ChangeSceneEntries(const std::string& sceneName, Change change) {
  int changed = 0;
  for (auto& e : TMKSettings::Instance()->AdvertisementSequence) {
    // Scenes are matched by the exact text of ToString, so an unknown or differently spelled name
    // changes nothing and gives 0. Changing every match, not just the first, makes sure the
    // last-entry lookups see the new value.
    if (ToString(e.SceneName) == sceneName) {
      change(e);
      ++changed;
    }
  }
  return changed;
}
}  // namespace

// Sets both values on each match, and the returned count tells the caller whether the scene name
// was found.
int TMKSettings::SetAdvertisementSequence(const std::string& sceneName, bool useIt, AdTypes adType) {
  return ChangeSceneEntries(sceneName, [&](advertisementSettings& e) {
    e.Use = useIt;
    e.AdType = adType;
  });
}

int TMKSettings::SetAdvertisementUse(const std::string& sceneName, bool useIt) {
  // The ad type stays as it was, so a scene can be switched off and on again without losing it.
  return ChangeSceneEntries(sceneName, [&](advertisementSettings& e) { e.Use = useIt; });
}

void TMKSettings::ShowMessage(const std::string& message) {
  // The one gate for messages: ShowWarning and ShowError come through here too, so EnableLogs
  // turns all three on or off together, and they share the same log level.
  if (IsLogsEnabled()) Log::Info("Tamsel: " + message);
}
void TMKSettings::ShowWarning(const std::string& message) { ShowMessage(message); }
void TMKSettings::ShowError(const std::string& message) { ShowMessage(message); }

namespace {
// Without this, values set in one run would still be there when a fresh process is simulated.
const ProcessReset resetSettings([] { TMKSettings::Unload(); });
}  // namespace
