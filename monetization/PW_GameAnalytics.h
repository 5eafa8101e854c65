#pragma once
// The analytics adapter. Events are log lines through the facade; no analytics SDK is
// carried. Its set-up object comes from the resource "GameAnalytics/GameAnalytics", an object
// template ({"name": ...}) made a child of the facade's object when present.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"

class PW_GameAnalytics : public Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GameAnalytics/GameAnalytics";

  std::optional<nlohmann::json> GameAnalyticsTemplate;

  void InititalizeAnalytics();
  void SceneLoadEvent(const std::string& LevelName);
  void SceneLoadEvent(const std::string& LevelName, int LevelIndex);
  void LevelCompleteEvent(const std::string& LevelIndex);
  void LevelFailedEvent(const std::string& LevelIndex);
  void IconAdShown(const std::string& ApplicationName, const std::string& Platform);
  void InterstitialAdShown(const std::string& ApplicationName, const std::string& Platform);
  void NativeAdShown(const std::string& ApplicationName, const std::string& Platform);
  void IconAdClicked(const std::string& ApplicationName, const std::string& Platform);
  void InterstitialAdClicked(const std::string& ApplicationName, const std::string& Platform);
  void NativeAdClicked(const std::string& ApplicationName, const std::string& Platform);
  void ShowLog(const std::string& message);
};
