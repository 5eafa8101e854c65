#pragma once
// A kit character's top: its speed, power and grip (percent) turn into how fast it drives,
// how hard it shoves the tops it runs into, and how little it is thrown about itself. When
// it falls into a hole or off the edge the level is lost (each with its own reason), unless a Shield bought in the
// store takes the fall: then a fresh top of the same character starts again where this one started.
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

struct KitCharacter;

class KitTop : public Behaviour {
 public:
  // The game-over reasons: into a hole, or off the table's edge.
  static constexpr int kFellIntoPocket = 1;
  static constexpr int kFellOffEdge = 3;

  int speed = 50;
  int power = 50;
  int grip = 50;
  // Builds the fresh top a shield brings in, given where and facing which way it starts.
  std::function<void(Vector3 position, Quaternion rotation)> Respawn;

  void Configure(const KitCharacter& character);

  // What the percentages come to.
  float DriveSpeed() const;    // units per second
  float ShoveImpulse() const;  // given to a top it runs into, along its heading
  float KnockImpulse() const;  // it takes itself from a hit, away from the other top
  float Damping() const;       // how soon a push dies down

  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  bool fallen_ = false;
  Vector3 home_;
  Quaternion homeRotation_;
};
