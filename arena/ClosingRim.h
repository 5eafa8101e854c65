#pragma once
// The table's rim pockets close in once a match is down to its last few tops, so a last
// duel cannot circle the middle for ever: the ring of pockets and the glowing edge that
// marks it shrink together towards the middle, down to a small arena.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"

class ClosingRim : public Behaviour {
 public:
  static constexpr float kDelay = 6;      // seconds into the endgame before it moves
  static constexpr float kSpeed = 0.45f;  // units per second
  static constexpr float kSmallest = 9;   // the radius it stops at

  float radius = 0;                     // the edge's radius (table units); the pockets stand just outside it
  float pocketGap = 0.9f;               // from the edge to the pockets' middle
  std::vector<Ref<Transform>> pockets;  // spaced evenly round the edge
  Ref<Transform> edge;                  // the glowing ring, drawn at `radius` when unscaled

  void Update() override;
  // The radius the edge has come to.
  float CurrentRadius() const { return current_ > 0 ? current_ : radius; }

 private:
  void Place(float r);
  float endgameFor_ = 0;
  float current_ = 0;
};
