/*
 * Builds the controller and the objects it refers to in code, so tests need no scene file. SetUp
 * registers the scene names, Build creates and wires the controller, and StartLevel runs the first
 * frame before it calls SetupScene. A test may change the controller's fields between Build and
 * StartLevel, and must call Build first because StartLevel uses the pointer it stores.
 */
#pragma once
// A level controller on a small scene of plain objects: levels with an object, a primary
// spawn under a holder, objectives with markers, players with control groups, and the
// interface panels and labels; set up as the gameplay scene runs it.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "kit/TMK_GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

class GameControllerTest : public TestWorld {
 protected:
  using ObjectivesInfo = PellamInteractive::Tamsel::GameController::ObjectivesInfo;
  using RewardInfo = PellamInteractive::Tamsel::GameController::RewardInfo;

  void SetUp() override {
    TestWorld::SetUp();
    // Loading an unregistered name is refused with an error, so these names get empty builders
    // that create nothing.
    for (const char* scene : {"MainMenu", "GamePlay", "LoadingScreen", "LevelSelection"}) {
      SceneManager::Register(scene, [] {});
    }
  }

  static GameObject* Panel(const std::string& name) { return GameObject::Create(name); }
  static Text* Label(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go->AddComponent<Text>();
  }

  // `levels` levels of `objectives` objectives each, 3 players, on the first frame.
  TMK_GameController* Build(int levels, int objectives = 1, int players = 3) {
    // Lives until Build returns and must come before AddComponent, so that the controller wakes
    // with the fields below already filled in.
    World::AwakeBatch batch;
    GameObject* go = GameObject::Create("GameController");
    go->SetTag("GameController");
    TMK_GameController* c = go->AddComponent<TMK_GameController>();
    c->GameWinDelay = 1;
    c->GameLooseDelay = 1;
    auto& ui = c->Interface;
    // Spelling out the first pair fixes the element type; the braced entries after it convert to
    // that type. Each holds the address of a field, so the loop can assign through it.
    for (auto [field, name] : {std::pair{&ui.PauseScreen, "Pause"},
                               {&ui.LevelBrief, "Brief"},
                               {&ui.SettingsScreen, "Settings"},
                               {&ui.LevelComplete, "LevelComplete"},
                               {&ui.LevelFailed, "LevelFailed"},
                               {&ui.GameComplete, "GameComplete"},
                               {&ui.RewardsPanel, "Rewards"},
                               {&ui.ReasonPanel, "Reason"},
                               {&ui.GameTimer, "Timer"}}) {
      *field = Panel(name);
    }
    ui.RewardsText = {Label("Reward0"), Label("Reward1")};
    ui.ReasonIcon = GameObject::Create("ReasonIcon")->AddComponent<Image>();
    ui.ReasonText = Label("ReasonText");
    ui.TimerText = Label("TimerText");
    ui.BriefingText = Label("BriefingText");
    ui.ObjectiveText = Label("ObjectiveText", Panel("ObjectivePanel")->transform());
    // Order matters, since reasons are told apart by position: time is 0, the pocket 1, the
    // knock-out 2.
    c->Reasons = {{nullptr, "time is up"}, {nullptr, "fell into a pocket"}, {nullptr, "knocked out"}};
    for (int p = 0; p < players; ++p) {
      GameObject* player = GameObject::Create("Player" + std::to_string(p + 1));
      GameObject* controls = GameObject::Create("Controls" + std::to_string(p + 1));
      // A player and its control group share one entry. Indices start at 0 while names start at 1,
      // so index 0 is "Player1".
      c->Players.push_back({player, controls->AddComponent<CanvasGroup>()});
    }
    // Names also run from 1: Levels[0] is "Level1".
    for (int l = 0; l < levels; ++l) c->Levels.push_back(Level("Level" + std::to_string(l + 1), objectives));
    c->SurvivalLevel = Level("Survival", objectives);
    controller = c;
    return c;
  }
  static TMK_GameController::LevelData Level(const std::string& name, int objectives) {
    TMK_GameController::LevelData level;
    level.LevelName = name;
    level.LevelObject = GameObject::Create(name);
    level.LevelBrief = name + " brief";
    GameObject* holder = GameObject::Create(name + "Spawns");
    GameObject* spawn = GameObject::Create(name + "PrimarySpawn");
    spawn->transform()->SetParent(holder->transform(), false);
    // Set away from the origin, so a player moved to the spawn can be told from one that was never
    // moved.
    spawn->transform()->SetPosition({1, 2, 3});
    // Index 0 picks the first player, so Build needs at least one player for this to refer to an
    // entry.
    level.PrimaryPlayer = {0, spawn->transform()};
    for (int i = 0; i < objectives; ++i) {
      level.Objectives.emplace_back();
      level.Objectives.back().Instruction = name + " objective " + std::to_string(i + 1);
      level.Objectives.back().ObjectiveMarker = GameObject::Create(name + "Marker" + std::to_string(i + 1));
    }
    level.Minutes = 1;  // the full time, whether the countdown runs or not
    level.EnableRewards = true;
    // The two bands meet without sharing a whole number: 49 falls in the one with 10, 50 in the
    // one with 20.
    level.LevelRewards.push_back({CurrencyTypes::Coins, {{{0, 49}, 10}, {{50, 100}, 20}}});
    return level;
  }
  // The scene's start-up after the controller's first frame.
  void StartLevel() {
    // The frame has to come first, so the controller has been through its first frame when
    // SetupScene runs.
    RunFrames(1);
    controller->SetupScene();
  }
  static GameManager& Session() { return GameManager::Instance(); }
  // An unset or destroyed panel counts as not shown. The check reads the panel's own flag and
  // ignores inactive parents.
  static bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }

  // Not owned: the world holds the object. It is null until Build runs, and a later Build replaces
  // it.
  TMK_GameController* controller = nullptr;
};
