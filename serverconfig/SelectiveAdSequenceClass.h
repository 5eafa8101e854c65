#pragma once
// One record of the per-scene reply: whether a scene shows adverts, and which kind.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

struct SelectiveAdSequenceClass {
  std::int32_t useIt = 0;
  std::string sceneName;
  std::int32_t adType = 0;  // an AdTypes value

  static SelectiveAdSequenceClass Read(const nlohmann::json& object);
  void Write(nlohmann::ordered_json& object) const;
  bool operator==(const SelectiveAdSequenceClass&) const = default;
};
