#pragma once
// Reading one record of a server reply by member name: a member that is missing keeps its
// default, extra members are ignored, and a number outside 32 bits is clamped (with a warning).
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include <optional>

#include "platform/device/AssetFields.h"
#include "platform/device/JsonInput.h"

namespace ReplyRecord {

inline constexpr const char* kSource = "Advert configuration reply";

// The reply text as a JSON object, bounded like every outside input; nullopt (and why) if not.
inline std::optional<nlohmann::json> ParseObject(const std::string& text, std::string* error) {
  auto parsed = JsonInput::Parse(text);
  if (parsed && parsed.value.is_object()) return std::move(parsed.value);
  if (error) *error = parsed ? "not a JSON object" : parsed.reason;
  return std::nullopt;
}

inline void ReadInt(const nlohmann::json& object, const char* key, std::int32_t& out) {
  AssetFields::ReadClamped(object, key, out, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max(), kSource);
}

inline void ReadText(const nlohmann::json& object, const char* key, std::string& out) {
  AssetFields::Read(object, key, out, kSource);
}

}  // namespace ReplyRecord
