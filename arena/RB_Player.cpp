/*
 * Ties the player's driving, gun and speed animation to the state kept by RB_Collision, with
 * AutoMove as the common switch.
 */
#include "arena/RB_Player.h"

#include "arena/PaintballGun.h"
#include "arena/PlayerEvent.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"

void RB_Player::OnEnable() { SteerFromPanel(); }

void RB_Player::Start() {
  TakeOwnParts();
  guardsSteering_ = true;
  anim = gameObject()->GetComponentInChildren<Animator>();
  gun = gameObject()->GetComponentInChildren<PaintballGun>();
  SteerFromPanel();
}

void RB_Player::SteerFromPanel() {
  if (p_event) p_event->Player_t = transform();
}

void RB_Player::Update() {
  if (anim && m_Rigidbody) anim->SetFloat("Speed", m_Rigidbody->velocity().Magnitude());
  // Comes before the gun check, so a decided match clears AutoMove and ceases fire in the same
  // frame.
  FreezeIfDecided();
  if (gun && gun->isFiring != AutoMove) gun->isFiring = AutoMove;
}

void RB_Player::FixedUpdate() {
  if (AutoMove && m_Rigidbody && m_Transform) m_Rigidbody->SetVelocity(m_Transform->forward() * MoveSpeed);
}
