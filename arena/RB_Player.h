#pragma once
// The player's top: drives straight ahead while released, turned by the touch panel.
#include "arena/RB_Collision.h"

class Animator;
class PaintballGun;
class PlayerEvent;

class RB_Player : public RB_Collision {
 public:
  float MoveSpeed = 5;
  Ref<PlayerEvent> p_event;
  Ref<Animator> anim;
  Ref<PaintballGun> gun;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void SteerFromPanel();
};
