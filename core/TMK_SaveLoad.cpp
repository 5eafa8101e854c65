#include "core/TMK_SaveLoad.h"

#include <openssl/evp.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/device/DataFolder.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"

namespace {
using ordered_json = nlohmann::ordered_json;
constexpr const char* kFileName = "SavedGame.json";

// Floats are written in their shortest round-trip form (0.7, not 0.699999988).
double ShortestDecimal(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return value;
  double out = value;
  std::from_chars(buffer, end, out);
  return out;
}

bool ReadFloat(const ordered_json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number()) return false;
  // Beyond a 32-bit float it would load as infinity and be written back as null.
  float value = static_cast<float>(it->get<double>());
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

bool ReadBool(const ordered_json& j, const char* key, bool& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

bool ReadInt(const ordered_json& j, const char* key, std::int32_t& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number_integer()) return false;
  if (it->is_number_unsigned()) {
    auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<std::int32_t>(v);
    return true;
  }
  auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

bool ReadBoolList(const ordered_json& j, const char* key, std::vector<bool>& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_array()) return false;
  std::vector<bool> list;
  for (const auto& e : *it) {
    if (!e.is_boolean()) return false;
    list.push_back(e.get<bool>());
  }
  out = std::move(list);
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

std::string TMK_SaveLoad::Serialize(const SaveData& d) {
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
  j["hashOfSaveData"] = d.hashOfSaveData;
  return j.dump(4);
}

bool TMK_SaveLoad::Deserialize(const std::string& text, SaveData& into) {
  ordered_json j = ordered_json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  SaveData d = into;
  bool ok = ReadFloat(j, "MusicVolume", d.MusicVolume) && ReadFloat(j, "SFXVolume", d.SFXVolume) &&
            ReadBool(j, "Vibration", d.Vibration) && ReadBool(j, "RemoveAds", d.RemoveAds) &&
            ReadInt(j, "Level", d.Level) && ReadInt(j, "Coins", d.Coins) &&
            ReadInt(j, "CurrentPlayer", d.CurrentPlayer) && ReadInt(j, "CurrentTop", d.CurrentTop) &&
            ReadInt(j, "PellamAdsCounter", d.PellamAdsCounter) &&
            ReadInt(j, "PellamAdsConditionalCounter", d.PellamAdsConditionalCounter) &&
            ReadBoolList(j, "isPlayerUnlocked", d.isPlayerUnlocked) &&
            ReadBoolList(j, "isTopUnlocked", d.isTopUnlocked) && ReadString(j, "hashOfSaveData", d.hashOfSaveData);
  if (!ok) return false;
  into = std::move(d);
  return true;
}

std::string TMK_SaveLoad::HashGenerator(const std::string& saveContent) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
  EVP_DigestUpdate(ctx, saveContent.data(), saveContent.size());
  EVP_DigestFinal_ex(ctx, digest, &length);
  EVP_MD_CTX_free(ctx);
  static const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 15]);
  }
  return out;
}

std::string TMK_SaveLoad::GetSavePath() { return DataFolder::Join(kFileName); }

std::string TMK_SaveLoad::SaveObjectJSON() { return Serialize(SaveData::Instance->SaveObjectCreator()); }

void TMK_SaveLoad::SaveProgress() {
  if (!SaveData::Instance) SaveData::Instance = std::make_unique<SaveData>();
  SaveData& live = *SaveData::Instance;
  live.hashOfSaveData = HashGenerator(SaveObjectJSON());
  TextFile::Write(GetSavePath(), Serialize(live));
}

void TMK_SaveLoad::LoadProgress() {
  if (!SaveData::Instance) SaveData::Instance = std::make_unique<SaveData>();
  const std::string path = GetSavePath();
  if (!TextFile::Exists(path)) {
    Log::Info("New Game Creation Successful --> " + path);
    SaveProgress();
    return;
  }
  auto text = TextFile::Read(path);
  // A file that is not JSON, or whose members have the wrong types, counts as modified.
  bool readable = text && Deserialize(*text, *SaveData::Instance);
  if (!readable || HashGenerator(SaveObjectJSON()) != SaveData::Instance->hashOfSaveData) {
    SaveData::Instance = std::make_unique<SaveData>();
    DeleteProgress();
    SaveProgress();
    Log::Warning("Save file modification detected, Resetting your progress !");
  }
  Log::Info("Game Load Successful --> " + path);
}

void TMK_SaveLoad::DeleteProgress() {
  const std::string path = GetSavePath();
  if (TextFile::Exists(path)) TextFile::Delete(path);
}
