#include "core/TMK_SaveLoad.h"

#include <nettle/sha2.h>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/OlderSave.h"
#include "core/SaveRange.h"
#include "core/TMKSettings.h"
#include "platform/device/DamagedFile.h"
#include "platform/device/DataFolder.h"
#include "platform/device/JsonInput.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"

namespace {
using ordered_json = nlohmann::ordered_json;
constexpr const char* kFileName = "SavedGame.json";

// A save file that exists but could not be read, or could not be moved aside when damaged,
// is kept as it is for the rest of the run; saves are refused for `reason`.
struct Untouchable {
  std::string path;
  std::string reason;
} g_untouchable;
// Why the last save to `path` failed; the reason is empty while saving works.
struct SaveFailure {
  std::string path;
  std::string reason;
} g_failure;
// Where the save that the last load of `path` found damaged now lies.
struct DamagedSave {
  std::string path;
  std::string keptAs;
} g_damaged;
const ProcessReset resetFailures([] {
  g_untouchable = {};
  g_failure = {};
  g_damaged = {};
});

// Floats are written in their shortest round-trip form (0.7, not 0.699999988).
double ShortestDecimal(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return value;
  double out = value;
  std::from_chars(buffer, end, out);
  return out;
}

// A volume is the player's own to change: any number reads as a volume within 0..1.
bool ReadVolume(const ordered_json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number()) return false;
  out = static_cast<float>(std::clamp(it->get<double>(), 0.0, 1.0));
  return true;
}

bool IntValue(const ordered_json& value, std::int32_t& out) {
  if (!value.is_number_integer()) return false;
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<std::int32_t>(v);
    return true;
  }
  auto v = value.get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

bool BoolValue(const ordered_json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool ReadInt(const ordered_json& j, const char* key, std::int32_t& out) {
  auto it = j.find(key);
  return it == j.end() || IntValue(*it, out);
}

bool ReadBool(const ordered_json& j, const char* key, bool& out) {
  auto it = j.find(key);
  return it == j.end() || BoolValue(*it, out);
}

// A list of which every element reads through `readValue`; one that does not fails the list.
template <class T, class ReadValue>
bool ReadList(const ordered_json& j, const char* key, std::vector<T>& out, ReadValue readValue) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_array()) return false;
  std::vector<T> list;
  for (const auto& e : *it) {
    T value{};
    if (!readValue(e, value)) return false;
    list.push_back(value);
  }
  out = std::move(list);
  return true;
}

// Bought items by identifier; counts are 32-bit integers like every count of the record.
bool ReadItemCounts(const ordered_json& j, const char* key, std::map<std::string, std::int32_t>& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_object()) return false;
  std::map<std::string, std::int32_t> counts;
  for (const auto& [identifier, count] : it->items()) {
    if (!IntValue(count, counts[identifier])) return false;
  }
  out = std::move(counts);
  return true;
}

bool ReadString(const ordered_json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (it->is_null()) {
    out.clear();
    return true;
  }
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}
}  // namespace

namespace {
// Members the record gained after its first release. A file written before them holds
// neither, and its hash was taken over the protected text without them.
constexpr const char* kCharactersMember = "isCharacterUnlocked";
constexpr const char* kStoreItemsMember = "StoreItems";
constexpr const char* kStarsMember = "LevelStars";

ordered_json Members(const SaveData& d) {
  ordered_json j;
  j["MusicVolume"] = ShortestDecimal(d.MusicVolume);
  j["SFXVolume"] = ShortestDecimal(d.SFXVolume);
  j["Vibration"] = d.Vibration;
  j["RemoveAds"] = d.RemoveAds;
  j["Level"] = d.Level;
  j["Coins"] = d.Coins;
  j["CurrentPlayer"] = d.CurrentPlayer;
  j["CurrentTop"] = d.CurrentTop;
  j["PellamAdsCounter"] = d.PellamAdsCounter;
  j["PellamAdsConditionalCounter"] = d.PellamAdsConditionalCounter;
  j["isPlayerUnlocked"] = ordered_json::array();
  for (bool b : d.isPlayerUnlocked) j["isPlayerUnlocked"].push_back(b);
  j["isTopUnlocked"] = ordered_json::array();
  for (bool b : d.isTopUnlocked) j["isTopUnlocked"].push_back(b);
  j[kCharactersMember] = ordered_json::array();
  for (bool b : d.isCharacterUnlocked) j[kCharactersMember].push_back(b);
  j[kStoreItemsMember] = ordered_json::object();
  for (const auto& [identifier, count] : d.StoreItems) j[kStoreItemsMember][identifier] = count;
  j[kStarsMember] = ordered_json::array();
  for (std::int32_t stars : d.LevelStars) j[kStarsMember].push_back(stars);
  j["hashOfSaveData"] = d.hashOfSaveData;
  return j;
}

// Whether the loaded hash is that of the protected text without `members`, as a build
// before them wrote it.
bool HashedWithout(const SaveData& loaded, std::initializer_list<const char*> members) {
  ordered_json older = Members(loaded.SaveObjectCreator());
  for (const char* member : members) older.erase(member);
  return TMK_SaveLoad::HashGenerator(older.dump(4)) == loaded.hashOfSaveData;
}

// A record read from a file of the build before the later members: they are still empty,
// and its hash matches the protected text as that build wrote it.
bool WrittenBeforeLaterMembers(const SaveData& loaded) {
  if (!loaded.isCharacterUnlocked.empty() || !loaded.StoreItems.empty() || !loaded.LevelStars.empty()) return false;
  return HashedWithout(loaded, {kCharactersMember, kStoreItemsMember, kStarsMember});
}

// A file of the build that had the characters and items but kept no stars yet.
bool WrittenBeforeStars(const SaveData& loaded) {
  return loaded.LevelStars.empty() && HashedWithout(loaded, {kStarsMember});
}
}  // namespace

std::string TMK_SaveLoad::Serialize(const SaveData& d) { return Members(d).dump(4); }

bool TMK_SaveLoad::Deserialize(const std::string& text, SaveData& into) {
  auto parsed = JsonInput::Parse<ordered_json>(text);
  if (!parsed || !parsed.value.is_object()) return false;
  const ordered_json& j = parsed.value;
  SaveData d = into;
  bool ok = ReadVolume(j, "MusicVolume", d.MusicVolume) && ReadVolume(j, "SFXVolume", d.SFXVolume) &&
            ReadBool(j, "Vibration", d.Vibration) && ReadBool(j, "RemoveAds", d.RemoveAds) &&
            ReadInt(j, "Level", d.Level) && ReadInt(j, "Coins", d.Coins) &&
            ReadInt(j, "CurrentPlayer", d.CurrentPlayer) && ReadInt(j, "CurrentTop", d.CurrentTop) &&
            ReadInt(j, "PellamAdsCounter", d.PellamAdsCounter) &&
            ReadInt(j, "PellamAdsConditionalCounter", d.PellamAdsConditionalCounter) &&
            ReadList(j, "isPlayerUnlocked", d.isPlayerUnlocked, BoolValue) &&
            ReadList(j, "isTopUnlocked", d.isTopUnlocked, BoolValue) &&
            ReadList(j, kCharactersMember, d.isCharacterUnlocked, BoolValue) &&
            ReadItemCounts(j, kStoreItemsMember, d.StoreItems) && ReadList(j, kStarsMember, d.LevelStars, IntValue) &&
            ReadString(j, "hashOfSaveData", d.hashOfSaveData);
  if (!ok) return false;
  into = std::move(d);
  return true;
}

std::string TMK_SaveLoad::HashGenerator(const std::string& saveContent) {
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, saveContent.size(), reinterpret_cast<const std::uint8_t*>(saveContent.data()));
  sha256_digest(&ctx, sizeof digest, digest);
  static const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(2 * sizeof digest);
  for (std::size_t i = 0; i < sizeof digest; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 15]);
  }
  return out;
}

std::string TMK_SaveLoad::GetSavePath() { return DataFolder::Join(kFileName); }

std::string TMK_SaveLoad::SaveObjectJSON() { return Serialize(SaveData::Instance->SaveObjectCreator()); }

bool TMK_SaveLoad::SaveProgress() {
  if (!SaveData::Instance) SaveData::Instance = std::make_unique<SaveData>();
  SaveData& live = *SaveData::Instance;
  live.hashOfSaveData = HashGenerator(SaveObjectJSON());
  const std::string path = GetSavePath();
  g_failure.path = path;
  if (path.empty()) {
    g_failure.reason = DataFolder::kNoFolder;
    return false;
  }
  if (path == g_untouchable.path) {
    g_failure.reason = g_untouchable.reason;
    return false;
  }
  const std::string text = Serialize(live);
  // A scene start saves what may not have changed; rewriting the same bytes would only cost
  // a flush to the disk on the main thread.
  if (TextFile::Read(path) == text) {
    g_failure.reason.clear();
    return true;
  }
  std::string error;
  if (!TextFile::Write(path, text, &error)) {
    g_failure.reason = error;
    return false;
  }
  g_failure.reason.clear();
  return true;
}

const std::string& TMK_SaveLoad::DamagedSaveKeptAs() {
  static const std::string none;
  // Asked every frame by the on-screen notice: the folder is looked up only when there is a
  // damaged save to tell of.
  if (g_damaged.keptAs.empty() || g_damaged.path != GetSavePath()) return none;
  return g_damaged.keptAs;
}

const std::string& TMK_SaveLoad::SaveFailure() {
  static const std::string none;
  // A failure belongs to its folder: another data folder starts with a clean slate.
  if (g_failure.reason.empty() || g_failure.path != GetSavePath()) return none;
  return g_failure.reason;
}

namespace {
// The reset never destroys what was there: the old bytes move aside, so a save cut short by
// a crash can still be looked at or mended by hand. When they cannot be moved, the file
// stays as it is and this run writes nothing over it.
void KeepDamagedFile(const std::string& path) {
  DamagedFile::KeptAside kept = DamagedFile::KeepAside(path);
  if (!kept) {
    g_untouchable = {path, "the damaged save could not be kept aside"};
    g_damaged = {path, path};
    Log::Error("Cannot keep the damaged save aside: " + kept.error + "; " + path +
               " is left as it is and nothing is saved in this run");
    return;
  }
  g_damaged = {path, kept.path};
  Log::Info("The damaged save is kept as " + kept.path);
}

// Mended values are stored at once, so the file and the game agree from here on.
void BringIntoRange() {
  std::vector<std::string> changes =
      BringSaveIntoRange(*SaveData::Instance, TMKSettings::GetTotalPlayers(), TMKSettings::GetTotalTops());
  if (changes.empty()) return;
  std::string list;
  for (const std::string& change : changes) list += (list.empty() ? "" : ", ") + change;
  Log::Warning("Save file values out of range, brought into range: " + list);
  TMK_SaveLoad::SaveProgress();
}
}  // namespace

void TMK_SaveLoad::LoadProgress() {
  if (!SaveData::Instance) SaveData::Instance = std::make_unique<SaveData>();
  const std::string path = GetSavePath();
  if (g_untouchable.path == path) g_untouchable = {};
  if (g_damaged.path == path) g_damaged = {};
  // Left alone, what killed runs leave behind piles up until the disk is full.
  if (int removed = TextFile::RemoveAbandonedTemporaries(path)) {
    Log::Info("Removed " + std::to_string(removed) + " temporary save file(s) left by a run that was killed");
  }
  JsonInput::Parsed<std::string> file = JsonInput::ReadText(path);
  if (file.status == JsonInput::Status::Missing) {
    if (SaveProgress()) Log::Info("New Game Creation Successful --> " + path);
    return;
  }
  if (file.status == JsonInput::Status::Unreadable) {
    // Not damaged, only out of reach (permissions, a failing disk): the progress may
    // still be there, so this run plays on the defaults and writes nothing over it.
    g_untouchable = {path, "the save file could not be read"};
    Log::Error("Cannot read " + path + ": " + file.reason + "; playing on with a new game, the file is left untouched");
    return;
  }
  // A file over the size limit, not JSON, or whose members have the wrong types counts as modified.
  bool readable = file && Deserialize(file.value, *SaveData::Instance);
  // A file of the build before the stars holds everything but them: it is as good as verified.
  const bool verified = readable && (HashGenerator(SaveObjectJSON()) == SaveData::Instance->hashOfSaveData ||
                                     WrittenBeforeStars(*SaveData::Instance));
  if (!verified && readable && WrittenBeforeLaterMembers(*SaveData::Instance)) {
    OlderSave::Upgrade(*SaveData::Instance);
  } else if (!verified) {
    SaveData::Instance = std::make_unique<SaveData>();
    Log::Warning("Save file modification detected, Resetting your progress !");
    KeepDamagedFile(path);
    SaveProgress();
  } else {
    BringIntoRange();
  }
  Log::Info("Game Load Successful --> " + path);
}

void TMK_SaveLoad::DeleteProgress() {
  const std::string path = GetSavePath();
  if (TextFile::Exists(path)) TextFile::Delete(path);
}
