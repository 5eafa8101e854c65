#include "platform/device/Preferences.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/device/DataFolder.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"

namespace {
constexpr const char* kFileName = "preferences.json";
std::optional<nlohmann::json> g_values;

nlohmann::json& Values() {
  if (g_values) return *g_values;
  g_values = nlohmann::json::object();
  std::string path = DataFolder::Join(kFileName);
  if (auto text = TextFile::Read(path)) {
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
      for (auto& [key, value] : parsed.items()) {
        if (value.is_number_integer()) (*g_values)[key] = value;
      }
    } else {
      Log::Warning("Preferences file " + path + " is unreadable; starting with empty preferences");
    }
  }
  return *g_values;
}

void Store() { TextFile::Write(DataFolder::Join(kFileName), Values().dump(2) + "\n"); }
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

void Preferences::DeleteKey(const std::string& key) {
  Values().erase(key);
  Store();
}

void Preferences::DeleteAll() {
  Values() = nlohmann::json::object();
  Store();
}

void Preferences::Reload() { g_values.reset(); }
