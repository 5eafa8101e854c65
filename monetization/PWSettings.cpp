/*
 * Turns the JSON settings asset into one PWSettings object and answers questions about it through
 * static methods. Instance() loads the object on first use and keeps it; the static getters go
 * through it, so whichever is called first triggers the load. The network identifiers exist once
 * per store, and the Fetch methods choose between the Google Play and Amazon copies by device.
 * SetupAdNetworkIDs rebuilds those copies from the flat per-store AdIds. Unload drops the object
 * together with changes made in memory.
 */
#include "monetization/PWSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/TMKSettings.h"
#include "platform/device/AssetFields.h"
#include "platform/device/Resources.h"
#include "platform/engine/ProcessReset.h"

namespace {
using json = nlohmann::json;
using AdvertType = RewardedAdSequence::AdvertType;

constexpr AssetFields::Reader kFields{"PWSettings"};

// One JSON object's members into a record's text fields, by name.
struct TextMember {
  const char* key;
  // Borrowed from the record being filled; the list of members is used only during the Texts call.
  std::string* field;
};
// False means j is not an object and no field was touched. True says only that j is an object, not
// that the members were found.
bool Texts(const json& j, std::initializer_list<TextMember> members) {
  if (!j.is_object()) return false;
  for (const TextMember& m : members) kFields.Read(j, m.key, *m.field);
  return true;
}

// Ignores the result of Texts, so a value that is not an object leaves r as it was. The Read
// overloads for network records pass that result on, because Record needs it to decide whether to
// assign.
void Read(const json& j, AdIds& r) {
  Texts(j, {{"identifier", &r.identifier},
            {"platform", &r.platform},
            {"admobAppId", &r.admobAppId},
            {"admobBanner", &r.admobBanner},
            {"admobInterstitial", &r.admobInterstitial},
            {"admobRewardedVideo", &r.admobRewardedVideo},
            {"admobNativeExpress", &r.admobNativeExpress},
            {"adColonyAppId", &r.adColonyAppId},
            {"adColonyInterstitalZoneIDZoneId", &r.adColonyInterstitalZoneIDZoneId},
            {"applovinSDKKey", &r.applovinSDKKey},
            {"facebookBanner", &r.facebookBanner},
            {"facebookInterstitial", &r.facebookInterstitial},
            {"facebookRewardedVideo", &r.facebookRewardedVideo},
            {"facebookNativeAd", &r.facebookNativeAd},
            {"heyzappublisherID", &r.heyzappublisherID},
            {"leadboltAPIKey", &r.leadboltAPIKey},
            {"vantorAdsAppId", &r.vantorAdsAppId},
            {"vungleAppId", &r.vungleAppId},
            {"vungleInterstitialPlacementID", &r.vungleInterstitialPlacementID},
            {"vungleRewardedVideoPlacementID", &r.vungleRewardedVideoPlacementID}});
}
bool Read(const json& j, AdMobIDs& r) {
  return Texts(j, {{"AppID", &r.AppID},
                   {"BannerAdUnit", &r.BannerAdUnit},
                   {"InterstitalAdUnit", &r.InterstitalAdUnit},
                   {"RewardedVideoAdUnit", &r.RewardedVideoAdUnit},
                   {"NativeAdvancedAdUnit", &r.NativeAdvancedAdUnit}});
}
bool Read(const json& j, AdColonyIDs& r) {
  return Texts(j, {{"AppID", &r.AppID}, {"InterstitalZoneID", &r.InterstitalZoneID}});
}
bool Read(const json& j, AppLovinIDs& r) { return Texts(j, {{"SDKKey", &r.SDKKey}}); }
bool Read(const json& j, HeyzapIDs& r) { return Texts(j, {{"PublisherID", &r.PublisherID}}); }
bool Read(const json& j, LeadboltIDs& r) { return Texts(j, {{"APIKey", &r.APIKey}}); }
bool Read(const json& j, VantorAdsIDs& r) { return Texts(j, {{"AppID", &r.AppID}}); }
bool Read(const json& j, VungleIDs& r) {
  return Texts(j, {{"AppID", &r.AppID},
                   {"InterstitialPlacementID", &r.InterstitialPlacementID},
                   {"RewardedVideoPlacementID", &r.RewardedVideoPlacementID}});
}

// Reads straight into the existing record, with no temporary. As a non-template it is preferred
// over the template below for AdIds, whose Read returns nothing to test.
void Record(const json& j, const char* key, AdIds& out) {
  if (auto it = j.find(key); it != j.end()) Read(*it, out);
}
// A record that is not an object leaves the field as it was.
template <class T>
void Record(const json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // Starts from a fresh record that then replaces out as a whole. A default already in out, such
  // as a test identifier, is therefore not merged member by member with what the asset gives.
  T value{};
  if (Read(*it, value)) out = value;
}
// More specialized than the template above, so it is chosen for optional fields. A missing key
// leaves the field without a value, while an empty object {} gives it a blank record. A Read
// overload for a new network must stand above these templates, since argument-dependent lookup
// does not search the unnamed namespace.
template <class T>
void Record(const json& j, const char* key, std::optional<T>& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  T value{};
  if (Read(*it, value)) out = value;
}

void Sequences(const json& j, std::vector<RewardedAdSequence>& out) {
  auto it = j.find("RewardedAdSequences");
  if (it == j.end() || !it->is_array()) return;
  for (const json& e : *it) {
    // Skipped elements take up no position. An array of object, number, object gives positions 0
    // and 1, and SequenceAt counts those.
    if (!e.is_object()) continue;
    bool alt = false;
    int index = 0, primary = 0, secondary = 0;
    kFields.Read(e, "Alt", alt);
    kFields.Read(e, "Index", index);
    kFields.Read(e, "PrimaryNetwork", primary);
    kFields.Read(e, "SecondaryNetwork", secondary);
    // The numbers are cast without a range check, so a network value with no name is kept;
    // ToString later gives it as a decimal.
    out.emplace_back(alt, index, static_cast<AdvertType>(primary), static_cast<AdvertType>(secondary));
  }
}

// Gives null when the asset is not an object, which makes Instance() fall back to the defaults.
// Otherwise it starts from a default-constructed PWSettings and lays the asset's values over it.
std::unique_ptr<PWSettings> FromAsset(const json& j) {
  if (!j.is_object()) return nullptr;
  auto s = std::make_unique<PWSettings>();
  kFields.Read(j, "EnablePlugin", s->EnablePlugin);
  kFields.Read(j, "CanGetIDs", s->CanGetIDs);
  kFields.Read(j, "EnableSave", s->EnableSave);
  Record(j, "GooglePlayStoreIds", s->GooglePlayStoreIds);
  Record(j, "AmazonStoreIds", s->AmazonStoreIds);
  Record(j, "AppleStoreIds", s->AppleStoreIds);
  kFields.Read(j, "UserSignature", s->UserSignature);
  // The 3 matches the three BrandNames values 0 to 2, and the two-valued enums below pass 2. Keep
  // the number in step when an enum gains a value.
  kFields.Enum(j, "Brand", s->Brand, 3);
  kFields.Read(j, "BundleIdentifier", s->BundleIdentifier);
  kFields.Read(j, "ShowLogs", s->ShowLogs);
  // The first entry spells out std::pair so the list's element type can be deduced; the other
  // braced entries convert to it. When reordering, keep a spelled-out pair in first place.
  for (auto [key, flag] : {std::pair{"VantorAnalytics", &s->VantorAnalytics},
                           {"GameAnalytics", &s->GameAnalytics},
                           {"AdMob", &s->AdMob},
                           {"AdColony", &s->AdColony},
                           {"AppLovin", &s->AppLovin},
                           {"FacebookAds", &s->FacebookAds},
                           {"Leadbolt", &s->Leadbolt},
                           {"VantorAds", &s->VantorAds},
                           {"Vungle", &s->Vungle},
                           {"Heyzap", &s->Heyzap},
                           {"PellamAds", &s->PellamAds}}) {
    kFields.Read(j, key, *flag);
  }
  kFields.Read(j, "TestMode", s->TestMode);
  kFields.Enum(j, "BannerSize", s->BannerSize, 2);
  kFields.Enum(j, "BannerPosition", s->BannerPosition, 2);
  Sequences(j, s->RewardedAdSequences);
  Record(j, "AdMobGooglePlay", s->AdMobGooglePlay);
  Record(j, "AdMobAmazonStore", s->AdMobAmazonStore);
  Record(j, "AdMobAppleStore", s->AdMobAppleStore);
  Record(j, "AdColonyGooglePlay", s->AdColonyGooglePlay);
  Record(j, "AdColonyAmazonStore", s->AdColonyAmazonStore);
  Record(j, "AdColonyAppleStore", s->AdColonyAppleStore);
  Record(j, "AppLovinGooglePlay", s->AppLovinGooglePlay);
  Record(j, "AppLovinAmazonStore", s->AppLovinAmazonStore);
  Record(j, "AppLovinAppleStore", s->AppLovinAppleStore);
  Record(j, "HeyzapGooglePlay", s->HeyzapGooglePlay);
  Record(j, "HeyzapAmazonStore", s->HeyzapAmazonStore);
  Record(j, "HeyzapAppleStore", s->HeyzapAppleStore);
  Record(j, "LeadboltGooglePlay", s->LeadboltGooglePlay);
  Record(j, "LeadboltAmazonStore", s->LeadboltAmazonStore);
  Record(j, "LeadboltAppleStore", s->LeadboltAppleStore);
  kFields.Enum(j, "IconAdPosition", s->IconAdPosition, 2);
  Record(j, "VantorAdsGooglePlay", s->VantorAdsGooglePlay);
  Record(j, "VantorAdsAmazonStore", s->VantorAdsAmazonStore);
  Record(j, "VantorAdsAppleStore", s->VantorAdsAppleStore);
  Record(j, "VungleGooglePlay", s->VungleGooglePlay);
  Record(j, "VungleAmazonStore", s->VungleAmazonStore);
  Record(j, "VungleAppleStore", s->VungleAppleStore);
  // A network not given here keeps the test identifiers built into NetworkTestIDs; one that is
  // given as an object replaces its whole record.
  if (auto it = j.find("TestIdentifiers"); it != j.end() && it->is_object()) {
    Record(*it, "AdMob", s->TestIdentifiers.AdMob);
    Record(*it, "AdColony", s->TestIdentifiers.AdColony);
    Record(*it, "Vungle", s->TestIdentifiers.Vungle);
  }
  if (auto it = j.find("PrivacyHosts"); it != j.end()) {
    PWSettings::PrivacyPageHosts& h = s->PrivacyHosts;
    // Reads directly into the default hosts, unlike the records above, which are replaced whole.
    // The result is ignored, so a PrivacyHosts value that is not an object leaves the defaults in
    // place.
    Texts(*it, {{"Glimmerbay", &h.Glimmerbay},
                {"Dunmarsh", &h.Dunmarsh},
                {"Hopwillow", &h.Hopwillow},
                {"Velloway", &h.Velloway},
                {"Quarrytop", &h.Quarrytop},
                {"Orrisfield", &h.Orrisfield}});
  }
  return s;
}

// Returns a copy and does not fall back to the other store: an Amazon device without an Amazon
// record gets nullopt even if the Google Play one is filled. The Apple records take no part in the
// choice.
template <class T>
std::optional<T> ForThisStore(const std::optional<T>& googlePlay, const std::optional<T>& amazon) {
  return PWSettings::IsAmazonDevice() ? amazon : googlePlay;
}
}  // namespace

// The pointer stays owned by the static instance, so callers must not delete it, and it dangles
// after Unload.
PWSettings* PWSettings::Instance() {
  if (instance) return instance.get();
  if (auto asset = Resources::Load(ResourcePath)) instance = FromAsset(*asset);
  // Covers both a missing asset and one that FromAsset refused. The defaults are cached like a
  // loaded asset, so the lookup is not repeated until Unload.
  if (!instance) instance = std::make_unique<PWSettings>();
  return instance.get();
}

// Also ends the life of references handed out by SequenceAt, and loses test mode changes and
// appended sequences.
void PWSettings::Unload() { instance.reset(); }

// The kit's rule for the store: the device model names Amazon.
bool PWSettings::IsAmazonDevice() { return TMKSettings::IsAmazonDevice(); }

// As in the Fetch methods below, the result is a copy, so changing it does not alter the settings.
// Callers must check for nullopt, which means this store has no record.
std::optional<AdMobIDs> PWSettings::FetchAdMobIDs() {
  return ForThisStore(Instance()->AdMobGooglePlay, Instance()->AdMobAmazonStore);
}
std::optional<AdColonyIDs> PWSettings::FetchAdColonyIDs() {
  return ForThisStore(Instance()->AdColonyGooglePlay, Instance()->AdColonyAmazonStore);
}
std::optional<AppLovinIDs> PWSettings::FetchAppLovinIDs() {
  return ForThisStore(Instance()->AppLovinGooglePlay, Instance()->AppLovinAmazonStore);
}
std::optional<HeyzapIDs> PWSettings::FetchHeyzapIDs() {
  return ForThisStore(Instance()->HeyzapGooglePlay, Instance()->HeyzapAmazonStore);
}
std::optional<LeadboltIDs> PWSettings::FetchLeadboltIDs() {
  return ForThisStore(Instance()->LeadboltGooglePlay, Instance()->LeadboltAmazonStore);
}
std::optional<VantorAdsIDs> PWSettings::FetchVantorAdsIDs() {
  return ForThisStore(Instance()->VantorAdsGooglePlay, Instance()->VantorAdsAmazonStore);
}
std::optional<VungleIDs> PWSettings::FetchVungleIDs() {
  return ForThisStore(Instance()->VungleGooglePlay, Instance()->VungleAmazonStore);
}

PWSettings::BannerSizes PWSettings::FetchBannerSize() { return Instance()->BannerSize; }
PWSettings::BannerPositions PWSettings::FetchBannerPosition() { return Instance()->BannerPosition; }
PWSettings::BrandNames PWSettings::GetProjectBrand() { return Instance()->Brand; }
PWSettings::IconPosition PWSettings::GetPellamIconPosition() { return Instance()->IconAdPosition; }
std::string PWSettings::GetUserSignature() { return Instance()->UserSignature; }
bool PWSettings::IsShowLogsEnabled() { return Instance()->ShowLogs; }
bool PWSettings::IsTestModeEnabled() { return Instance()->TestMode; }
// Changes the shared object, so IsTestModeEnabled sees it at once. It lasts until Unload, after
// which the asset's own value applies again.
void PWSettings::SetTestMode(bool test) { Instance()->TestMode = test; }

void PWSettings::SetupAdNetworkIDs() {
  // One store's source and its seven targets. The targets are references, so assigning through the
  // loop's copy of Store writes to the members of this PWSettings.
  struct Store {
    const AdIds& ids;
    std::optional<AdMobIDs>& adMob;
    std::optional<AdColonyIDs>& adColony;
    std::optional<AppLovinIDs>& appLovin;
    std::optional<HeyzapIDs>& heyzap;
    std::optional<LeadboltIDs>& leadbolt;
    std::optional<VantorAdsIDs>& vantorAds;
    std::optional<VungleIDs>& vungle;
  };
  // The arguments follow the order of Store's fields. The types catch a mixed-up network but not a
  // mixed-up store: AdMobAmazonStore in the Apple row would still compile.
  for (Store s : {Store{GooglePlayStoreIds, AdMobGooglePlay, AdColonyGooglePlay, AppLovinGooglePlay, HeyzapGooglePlay,
                        LeadboltGooglePlay, VantorAdsGooglePlay, VungleGooglePlay},
                  Store{AmazonStoreIds, AdMobAmazonStore, AdColonyAmazonStore, AppLovinAmazonStore, HeyzapAmazonStore,
                        LeadboltAmazonStore, VantorAdsAmazonStore, VungleAmazonStore},
                  Store{AppleStoreIds, AdMobAppleStore, AdColonyAppleStore, AppLovinAppleStore, HeyzapAppleStore,
                        LeadboltAppleStore, VantorAdsAppleStore, VungleAppleStore}}) {
    const AdIds& a = s.ids;
    // Assigned without looking at the content, so earlier records are overwritten, including those
    // read from the asset. A store whose AdIds is blank still ends up with blank records instead
    // of nullopt.
    s.adMob = AdMobIDs(a.admobAppId, a.admobBanner, a.admobInterstitial, a.admobRewardedVideo, a.admobNativeExpress);
    s.adColony = AdColonyIDs(a.adColonyAppId, a.adColonyInterstitalZoneIDZoneId);
    s.appLovin = AppLovinIDs(a.applovinSDKKey);
    s.heyzap = HeyzapIDs(a.heyzappublisherID);
    s.leadbolt = LeadboltIDs(a.leadboltAPIKey);
    s.vantorAds = VantorAdsIDs(a.vantorAdsAppId);
    s.vungle = VungleIDs(a.vungleAppId, a.vungleInterstitialPlacementID, a.vungleRewardedVideoPlacementID);
  }
}

// Leaves blank records, not nullopt, so the Fetch methods still return a value afterwards and a
// has-value test does not reveal the reset. The AdIds are untouched, so SetupAdNetworkIDs can fill
// the records again.
void PWSettings::ResetAdNetworkIDs() {
  AdMobGooglePlay = AdMobAmazonStore = AdMobAppleStore = AdMobIDs();
  AdColonyGooglePlay = AdColonyAmazonStore = AdColonyAppleStore = AdColonyIDs();
  AppLovinGooglePlay = AppLovinAmazonStore = AppLovinAppleStore = AppLovinIDs();
  HeyzapGooglePlay = HeyzapAmazonStore = HeyzapAppleStore = HeyzapIDs();
  LeadboltGooglePlay = LeadboltAmazonStore = LeadboltAppleStore = LeadboltIDs();
  VantorAdsGooglePlay = VantorAdsAmazonStore = VantorAdsAppleStore = VantorAdsIDs();
  VungleGooglePlay = VungleAmazonStore = VungleAppleStore = VungleIDs();
}

// The reference points into the list, and appending a sequence may move its elements. The callers
// below copy the network out at once and do not hold on to it.
const RewardedAdSequence& PWSettings::SequenceAt(int index) {
  const auto& list = Instance()->RewardedAdSequences;
  // The sign is tested before the cast to an unsigned type. With two sequences, positions 0 and 1
  // pass, while 2 throws with a text ending in "position 2 of 2".
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    throw std::out_of_range("PWSettings: no rewarded sequence at position " + std::to_string(index) + " of " +
                            std::to_string(list.size()));
  }
  return list[static_cast<std::size_t>(index)];
}

RewardedAdSequence::AdvertType PWSettings::GetPrimaryRewardedVideoAdSequence(int index) {
  return SequenceAt(index).PrimaryNetwork;
}
RewardedAdSequence::AdvertType PWSettings::GetSecondaryRewardedVideoAdSequence(int index) {
  return SequenceAt(index).SecondaryNetwork;
}
// Makes no check of its own: a bad position throws from SequenceAt before ToString is reached.
std::string PWSettings::GetPrimaryRewardedVideoAdSequenceName(int index) {
  return ToString(GetPrimaryRewardedVideoAdSequence(index));
}
std::string PWSettings::GetSecondaryRewardedVideoAdSequenceName(int index) {
  return ToString(GetSecondaryRewardedVideoAdSequence(index));
}

// Appends and leaves the existing entries alone. With two sequences in the list, the new one is
// found at position 2, whatever index is passed, since that only fills its Index field. Every call
// adds another entry.
void PWSettings::OverrideRewardedVideoNetworkSequence(bool alt, int index, int primary, int secondary) {
  Instance()->RewardedAdSequences.emplace_back(alt, index, static_cast<AdvertType>(primary),
                                               static_cast<AdvertType>(secondary));
}

std::string ToString(RewardedAdSequence::AdvertType network) {
  // There is no default label, so compilers that warn about unhandled enum values can point out a
  // newly added network. Values without a case drop out of the switch to the decimal form.
  switch (network) {
    case AdvertType::NONE:
      return "NONE";
    case AdvertType::ADMOBREWARDEDVIDEO:
      return "ADMOBREWARDEDVIDEO";
    case AdvertType::FACEBOOKREWARDEDVIDEO:
      return "FACEBOOKREWARDEDVIDEO";
    case AdvertType::VANTORADSREWARDEDVIDEO:
      return "VANTORADSREWARDEDVIDEO";
    case AdvertType::VUNGLEREWARDEDVIDEO:
      return "VUNGLEREWARDEDVIDEO";
  }
  return std::to_string(static_cast<std::int32_t>(network));
}

namespace {
// Gives ProcessReset a callback that drops the settings; once it has run, the next Instance()
// loads the asset afresh. The lambda captures nothing, so it depends on no other object's
// lifetime.
const ProcessReset resetSettings([] { PWSettings::Unload(); });
}  // namespace
