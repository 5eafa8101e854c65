#include "platform/device/Preferences.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/device/DataFolder.h"
#include "platform/device/JsonInput.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"

namespace {
constexpr const char* kFileName = "preferences.json";
std::optional<nlohmann::json> g_values;

// A stored number outside int would wrap into some other value on reading (a huge number
// could read as 1), so only whole numbers that fit are taken.
bool FitsInt(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  if (!value.is_number_integer()) return false;
  auto v = value.get<std::int64_t>();
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

nlohmann::json& Values() {
  if (g_values) return *g_values;
  g_values = nlohmann::json::object();
  std::string path = DataFolder::Join(kFileName);
  if (path.empty()) return *g_values;  // no folder: preferences live in memory
  auto parsed = JsonInput::ReadFile(path);
  if (parsed && parsed.value.is_object()) {
    for (auto& [key, value] : parsed.value.items()) {
      if (FitsInt(value)) (*g_values)[key] = value;
    }
  } else if (parsed.status != JsonInput::Status::Missing) {
    Log::Warning("Preferences file " + path + " is ignored (" + (parsed ? "not an object" : parsed.reason) +
                 "); starting with empty preferences");
  }
  return *g_values;
}

void Store() {
  const std::string path = DataFolder::Join(kFileName);
  if (!path.empty()) TextFile::Write(path, Values().dump(2) + "\n");
}
}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
  const auto& v = Values();
  auto it = v.find(key);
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
