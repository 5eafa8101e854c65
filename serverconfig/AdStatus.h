#pragma once
// The status reply: whether network adverts, cross-promotion and test mode are on (non-zero).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

struct AdStatus {
  std::int32_t showAds = 0;
  std::int32_t showCrossPromoAds = 0;
  std::int32_t testAds = 0;

  static AdStatus Read(const nlohmann::json& object);
  void Write(nlohmann::ordered_json& object) const;
  bool operator==(const AdStatus&) const = default;
  // The reply text as one object; nullopt (and why, in `error`) when it is not one.
  static std::optional<AdStatus> FromReply(const std::string& text, std::string* error = nullptr);
};
