#pragma once
// "YOU / 你" by the player's own top, from the countdown until a few seconds after the
// tops are released, so a new player knows which top is theirs before it has to be steered.
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

class PlayerTag : public Behaviour {
 public:
  static constexpr float kAfterRelease = 3;  // seconds it stays once the tops drive
  static constexpr float kDrop = 1.4f;       // world units towards the camera's foot it hangs from

  Ref<GameObject> Tag;  // a HUD object whose pivot is its upper middle

  void LateUpdate() override;

 private:
  float released_ = 0;  // game seconds since the player's top was released
};
