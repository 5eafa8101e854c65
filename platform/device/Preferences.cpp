#include "platform/device/Preferences.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/device/DamagedFile.h"
#include "platform/device/DataFolder.h"
#include "platform/device/JsonInput.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"

namespace {
constexpr const char* kFileName = "preferences.json";
std::optional<nlohmann::json> g_values;
// The file this run must not write over (see SetDamagedFileAside).
std::string g_untouchable;

// A stored number outside int would wrap into some other value on reading (a huge number
// could read as 1), so only whole numbers that fit are taken.
bool FitsInt(const nlohmann::json& value) {
  // Unsigned comes first because is_number_integer is true for it too, and 18446744073709551615
  // read as int64_t would become -1 and pass.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  if (!value.is_number_integer()) return false;
  auto v = value.get<std::int64_t>();
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// A stored value the game cannot take, as the warning names it: "Text" ("1").
std::string Rejected(const std::string& key, const nlohmann::json& value) {
  std::string shown = value.dump();
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  return "\"" + key + "\" (" + shown + ")";
}

// Every member that is a whole number within int; the rest are named in one warning.
void TakeValues(const std::string& path, const nlohmann::json& stored) {
  std::string rejected;
  int count = 0;
  for (const auto& [key, value] : stored.items()) {
    if (FitsInt(value)) {
      (*g_values)[key] = value;
      continue;
    }
    rejected += (count++ ? ", " : "") + Rejected(key, value);
  }
  if (count > 0) {
    Log::Warning("Preferences file " + path + ": " + std::to_string(count) + (count == 1 ? " value" : " values") +
                 " ignored, not a whole number within range: " + rejected);
  }
}

// A damaged file moves aside, as a damaged save does; one that cannot be read or moved stays
// as it is, and this run keeps its preferences in memory instead of writing over it.
void SetDamagedFileAside(const std::string& path, const std::string& reason) {
  DamagedFile::KeptAside kept = DamagedFile::KeepAside(path);
  if (kept) {
    Log::Warning("Preferences file " + path + " is damaged (" + reason + "); kept as " + kept.path +
                 ", starting with empty preferences");
    return;
  }
  g_untouchable = path;
  Log::Warning("Preferences file " + path + " is damaged (" + reason + ") and cannot be kept aside (" + kept.error +
               "); starting with empty preferences, the file is left untouched");
}

nlohmann::json& Values() {
  if (g_values) return *g_values;
  g_values = nlohmann::json::object();
  std::string path = DataFolder::Join(kFileName);
  g_untouchable.clear();
  if (path.empty()) return *g_values;  // no folder: preferences live in memory
  TextFile::RemoveAbandonedTemporaries(path);
  auto parsed = JsonInput::ReadFile(path);
  if (parsed && parsed.value.is_object()) {
    TakeValues(path, parsed.value);
  } else if (parsed.status == JsonInput::Status::Unreadable) {
    g_untouchable = path;
    Log::Warning("Preferences file " + path + " cannot be read (" + parsed.reason +
                 "); starting with empty preferences, the file is left untouched");
  } else if (parsed.status != JsonInput::Status::Missing) {
    SetDamagedFileAside(path, parsed ? "not an object" : parsed.reason);
  }
  return *g_values;
}

void Store() {
  const std::string path = DataFolder::Join(kFileName);
  if (!path.empty() && path != g_untouchable) TextFile::Write(path, Values().dump(2) + "\n");
}
}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
  const auto& v = Values();
  auto it = v.find(key);
  // The conversion is sound because loading and SetInt both admit nothing but values that fit int.
  return it == v.end() ? defaultValue : it->get<int>();
}

void Preferences::SetInt(const std::string& key, int value) {
  Values()[key] = value;
  Store();
}

bool Preferences::HasKey(const std::string& key) { return Values().contains(key); }

std::vector<std::string> Preferences::Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, value] : Values().items()) keys.push_back(key);
  return keys;
}

void Preferences::DeleteKey(const std::string& key) {
  Values().erase(key);
  Store();
}

void Preferences::DeleteAll() {
  Values() = nlohmann::json::object();
  Store();
}

void Preferences::Reload() { g_values.reset(); }

std::string Preferences::FilePath() { return DataFolder::Join(kFileName); }
