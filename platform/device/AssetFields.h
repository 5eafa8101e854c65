#pragma once
// Reading a configuration asset field by field: a field is taken only when it is present
// with the right type; anything else keeps its default and is reported once.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/engine/Log.h"

namespace AssetFields {

template <class T>
void Read(const nlohmann::json& j, const char* key, T& out, const char* asset) {
  auto it = j.find(key);
  if (it == j.end()) return;
  try {
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    Log::Warning(std::string(asset) + ": field " + key + " has the wrong type; keeping its default");
  }
}

// A number kept within lo..hi, read as a double first so no stored value is out of range
// for the conversion (a fraction where a count is expected rounds toward zero). A value
// outside is clamped to the nearer end with a warning that says what was used.
template <class T>
void ReadClamped(const nlohmann::json& j, const char* key, T& out, T lo, T hi, const char* asset) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_number()) {
    Log::Warning(std::string(asset) + ": field " + key + " has the wrong type; keeping its default");
    return;
  }
  const double value = it->get<double>();
  const double kept = std::clamp(value, static_cast<double>(lo), static_cast<double>(hi));
  if (kept != value) {
    auto number = [](double v) {
      std::ostringstream text;
      text << v;
      return text.str();
    };
    Log::Warning(std::string(asset) + ": field " + key + " is " + number(value) + ", outside " +
                 number(static_cast<double>(lo)) + ".." + number(static_cast<double>(hi)) + "; using " + number(kept));
  }
  out = static_cast<T>(kept);
}

// Enumerations are stored as their values; one outside 0..count-1 keeps the default.
template <class E>
void ReadEnum(const nlohmann::json& j, const char* key, E& out, int count, const char* asset) {
  int value = static_cast<int>(out);
  Read(j, key, value, asset);
  if (value >= 0 && value < count) out = static_cast<E>(value);
}

// One asset's fields, with its name bound once for the warnings.
struct Reader {
  const char* asset;
  template <class T>
  void Read(const nlohmann::json& j, const char* key, T& out) const {
    AssetFields::Read(j, key, out, asset);
  }
  template <class T>
  void Clamped(const nlohmann::json& j, const char* key, T& out, T lo, T hi) const {
    ReadClamped(j, key, out, lo, hi, asset);
  }
  template <class E>
  void Enum(const nlohmann::json& j, const char* key, E& out, int count) const {
    ReadEnum(j, key, out, count, asset);
  }
};

}  // namespace AssetFields
