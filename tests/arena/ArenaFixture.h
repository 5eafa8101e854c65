#pragma once
// A real Bullet arena in miniature: a floor whose top face is at y = 0, pockets, a match
// manager with its labels and panels, and tops built like the scene's (tag "RB", layer 8,
// upright cylinders that only turn about the vertical).
#include <memory>
#include <optional>
#include <string>

#include "arena/RB_AI.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Player.h"
#include "bridge/ReciveAndroidMsgUtil.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "monetization/Pursewise.h"
#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/java/DesktopHost.h"
#include "platform/java/JavaHost.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

class ArenaFixture : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Random::SetFixedSeed(7u);
    JavaHost::Select(nullptr);
    GameManager::Instance().InitializeGame();
  }

  // One fixed step per frame.
  void Steps(int n) { RunFrames(n, Time::fixedDeltaTime); }
  // Steps until `done` answers true, at most `limit` steps; answers whether it did.
  template <class Pred>
  bool StepsUntil(Pred done, int limit = 100) {
    for (int i = 0; i < limit && !done(); ++i) Steps(1);
    return done();
  }

  static GameObject* Box(const std::string& name, Vector3 position, Vector3 size, const std::string& tag = "Untagged") {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  static GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {60, 1, 60}); }
  static GameObject* Pocket(Vector3 position, Vector3 size = {2, 2, 2}) { return Box("Pocket", position, size, "Out"); }

  static Text* Label(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go->AddComponent<Text>();
  }
  static GameObject* Panel(const std::string& name, Transform* parent, bool shown) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->SetActive(shown);
    return go;
  }

  // A manager with every label and panel it drives, and spawn points on a circle.
  RB_AIManager* MakeManager(int spawns = 8) {
    World::AwakeBatch batch;
    GameObject* go = GameObject::Create("AIManager");
    RB_AIManager* m = go->AddComponent<RB_AIManager>();
    Transform* t = go->transform();
    m->MMCanvas = Panel("MMCanvas", t, true);
    m->GPCanvas = Panel("GPCanvas", t, false);
    m->Counter = Panel("Counter", m->GPCanvas->transform(), false);
    m->CountDown = Label("CountDown", m->Counter->transform());
    m->Log = Panel("Log", m->GPCanvas->transform(), false);
    m->LogText = Label("LogText", m->Log->transform());
    m->PocketsText = Label("PocketsText", m->GPCanvas->transform());
    m->BallsLeft = Label("BallsLeft", m->GPCanvas->transform());
    m->GameComplete = Panel("GameComplete", m->GPCanvas->transform(), false);
    m->KillsFinal = Label("KillsFinal", m->GameComplete->transform());
    m->RewardCoins = Label("RewardCoins", m->GameComplete->transform());
    m->GameWinObj = Panel("Win", m->GameComplete->transform(), false);
    m->GameLooseObj = Panel("Loose", m->GameComplete->transform(), false);
    m->GameLooseText = Label("LooseText", m->GameLooseObj->transform());
    m->DoubleCoins = Panel("DoubleCoins", m->GameComplete->transform(), true);
    m->AICount = 7;
    for (int i = 0; i < spawns; ++i) {
      GameObject* p = GameObject::Create("Spawn" + std::to_string(i));
      float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(spawns);
      p->transform()->SetPosition({10 * std::cos(a), 0.5f, 10 * std::sin(a)});
      m->AISpawns.emplace_back(p->transform());
    }
    return m;
  }

  // A top resting on the floor; computer tops register themselves when they start.
  template <class T>
  static T* MakeTop(const std::string& name, Vector3 position, float mass = 1) {
    World::AwakeBatch batch;
    GameObject* go = GameObject::Create(name);
    go->SetTag("RB");
    go->SetLayer(8);
    go->transform()->SetPosition(position);
    Rigidbody* body = go->AddComponent<Rigidbody>();
    body->SetMass(mass);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    go->AddComponent<CylinderCollider>();
    return go->AddComponent<T>();
  }
};
