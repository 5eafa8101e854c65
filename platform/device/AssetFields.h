#pragma once
// Reading a configuration asset field by field: a field is taken only when it is present
// with the right type; anything else keeps its default and is reported once.
#include <nlohmann/json.hpp>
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

// Enumerations are stored as their values; one outside 0..count-1 keeps the default.
template <class E>
void ReadEnum(const nlohmann::json& j, const char* key, E& out, int count, const char* asset) {
  int value = static_cast<int>(out);
  Read(j, key, value, asset);
  if (value >= 0 && value < count) out = static_cast<E>(value);
}

}  // namespace AssetFields
