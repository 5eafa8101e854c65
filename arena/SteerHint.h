#pragma once
// The first seconds of a match: while the countdown runs, the hint names the way the player
// holds the game ("拖动屏幕控制方向", drag to steer, with a hand dragging across; or the
// keys, or the stick), on every match until the player has steered once that way in one.
#include "platform/device/SteeringInput.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

class PlayerEvent;

class SteerHint : public Behaviour {
 public:
  static constexpr float kSwing = 170;  // canvas units the hand travels each side
  static constexpr float kSwingSeconds = 1.6f;

  Ref<GameObject> Hint;  // the hint's root, shown and hidden
  Ref<Transform> Hand;   // moves across while shown
  Ref<PlayerEvent> Steering;

  void Update() override;

  // Whether the player has steered that way in a match in this run.
  static bool Learned(SteeringInput::Way way);
};
