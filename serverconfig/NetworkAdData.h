#pragma once
// One record of the network-sequence reply: for an advert kind (by name), the sequence index
// and the networks it tries first and second.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

struct NetworkAdData {
  std::string AdType;  // a NetworkAdType member name
  std::int32_t AdIndex = 0;
  std::int32_t PrimaryValue = 0;    // an AdvertType value
  std::int32_t SecondaryValue = 0;  // an AdvertType value
  std::int32_t Alt = 0;

  static NetworkAdData Read(const nlohmann::json& object);
  void Write(nlohmann::ordered_json& object) const;
  bool operator==(const NetworkAdData&) const = default;
};
