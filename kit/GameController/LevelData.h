#pragma once
// One level of a kit game as the scene sets it up: its geometry, brief, where the players and
// items start, its objectives in order, an optional countdown and the coins it pays.
#include <string>
#include <vector>

#include "core/Enumerations.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/UIEvent.h"

namespace PellamInteractive::Tamsel::GameController {

struct PlayerSpawn {
  int PlayerIndex = 0;  // 0-based into the controller's Players
  Ref<Transform> SpawnPoint;
};

struct ItemSpawner {
  Ref<GameObject> Item;
  Ref<Transform> SpawnPoint;
};

struct ObjectivesInfo {
  std::string Instruction;          // a text key
  Ref<GameObject> ObjectiveMarker;  // shown only while the objective is current
  UIEvent<> OnObjectiveComplete;
  bool ShowMarkerInfo() const { return !ObjectiveMarker; }
};

struct RewardInfo {
  Vector2 MinMaxTime;  // lowest and highest remaining-time percentage
  int RewardAmount = 0;
};

struct RewardData {
  CurrencyTypes RewardType = CurrencyTypes::Coins;
  std::vector<RewardInfo> RewardConditions;
};

struct LevelData {
  std::string LevelName;  // text keys
  Ref<GameObject> LevelObject;
  std::string LevelBrief;
  PlayerSpawn PrimaryPlayer;
  bool EnableSecondaryPlayers = false;
  std::vector<PlayerSpawn> SecondaryPlayers;
  std::vector<ItemSpawner> Items;
  std::vector<ObjectivesInfo> Objectives;
  bool EnableTimer = false;
  int Minutes = 0;
  int Seconds = 0;
  bool EnableRewards = false;
  std::vector<RewardData> LevelRewards;

  const std::string& GetLevelName() const { return LevelName; }
  bool IsSecondaryPlayersEnabled() const { return EnableSecondaryPlayers; }
  bool IsTimerEnabled() const { return EnableTimer; }
  bool IsRewardsEnabled() const { return EnableRewards; }
  int TotalSeconds() const { return Minutes * 60 + Seconds; }
};

}  // namespace PellamInteractive::Tamsel::GameController
