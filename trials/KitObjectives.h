#pragma once
// The kit game's objective kinds. Each sits on its objective's marker, which the level
// controller shows only while that objective is current, and reports itself done through
// the session. Aim() is where a player heads for it.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

class ExplosionManager;
class TMK_GameController;

class KitObjective : public Behaviour {
 public:
  // The objective the controller is presenting (in survival, the waves), or none.
  static KitObjective* Current(TMK_GameController& controller);

  virtual Transform* Aim() const { return transform(); }
  bool IsDone() const { return done_; }
  // True for a kit character's top.
  static bool IsKitTop(const GameObject* object);

 protected:
  // Reports the objective once.
  void Complete();

 private:
  bool done_ = false;
};

// Drive through the glowing gate.
class GateObjective : public KitObjective {
 public:
  void OnTriggerEnter(Collider& other) override;
};

// Collect every item of the level's item spawners.
class CollectObjective : public KitObjective {
 public:
  std::vector<Ref<GameObject>> Items;
  Transform* Aim() const override;
  void Collected(GameObject* item);
  int Remaining() const;
};

// One item: a trigger that the player's top picks up while its objective is current.
class CollectibleItem : public Behaviour {
 public:
  Ref<CollectObjective> Owner;
  void OnTriggerEnter(Collider& other) override;
  void Update() override;  // spins and bobs
};

// Knock the named target tops into the pockets.
class KnockOutObjective : public KitObjective {
 public:
  std::vector<Ref<GameObject>> Targets;
  Transform* Aim() const override;
  void Update() override;
};

// Push the ball into a hole; over the edge loses the level.
class BallObjective : public KitObjective {
 public:
  static constexpr int kBallLost = 2;  // the game-over reason
  Ref<GameObject> Ball;
  Transform* Aim() const override;
  void BallFell(bool intoHole);
};

// The ball itself: reports where it fell.
class PocketBall : public Behaviour {
 public:
  Ref<BallObjective> Owner;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  bool fallen_ = false;
};

// Stay alive for a while with the bomb roaming; the time left shows in the objective label.
class SurviveObjective : public KitObjective {
 public:
  float Seconds = 30;
  std::string Instruction;  // a text key
  Ref<ExplosionManager> Bomb;
  Transform* Aim() const override;
  void Update() override;
  float Remaining() const { return Seconds - survived_; }

 private:
  bool armed_ = false;
  float survived_ = 0;
  int shown_ = -1;
};

// A glowing arrow on the table beside the controlled top, pointing at what the current
// objective is after while that is more than a few steps away.
class ObjectivePointer : public Behaviour {
 public:
  static constexpr float kNear = 5;
  static constexpr float kOffset = 1.9f;
  Ref<TMK_GameController> Controller;
  Ref<GameObject> Arrow;
  void LateUpdate() override;
};
