/*
 * Turns a top's contacts into game events by the tag of what it touched. Another top leads to
 * Bounce, which remembers that top, pushes this one away and stops its driving until an Invoke
 * turns it on again. A pocket leads to KnockOut, which credits the remembered top, reports to
 * RB_AIManager and destroys the object after a short fall. LastCollidedObject links the two: it is
 * written on a bounce and read at the knock-out.
 */
#include "arena/RB_Collision.h"

#include <algorithm>

#include "arena/CameraShake.h"
#include "arena/RB_AI.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Player.h"
#include "core/ComfortSettings.h"
#include "core/SaveData.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Vibration.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleBurst.h"
#include "platform/tween/Tween.h"

void RB_Collision::TakeOwnParts() {
  m_Transform = transform();
  m_Rigidbody = GetComponent<Rigidbody>();
  m_Audio = GetComponent<AudioSource>();
}

// A state other than None counts as decided. Turning the body kinematic takes it out of reach of
// forces and hits.
void RB_Collision::FreezeIfDecided() {
  RB_AIManager* manager = RB_AIManager::Instance();
  if (!manager || manager->CurrentState == GameState::None) return;
  AutoMove = false;
  if (m_Rigidbody && !m_Rigidbody->isKinematic()) m_Rigidbody->SetKinematic(true);
}

void RB_Collision::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject) return;
  if (collision.gameObject->CompareTag("RB")) {
    Bounce(collision);
  } else if (collision.gameObject->CompareTag("Out")) {
    KnockOut(*collision.gameObject);
  }
}

void RB_Collision::Bounce(const Collision& collision) {
  LastCollidedObject = collision.gameObject;
  const float impact = collision.relativeVelocity.Magnitude();
  // Relative speed 4 gives 0.35 + 4 / 8 = 0.85; full volume is reached from 5.2 up.
  CollisionSound(std::clamp(0.35f + impact / kLoudImpact, 0.35f, 1.0f));
  if (Sparks && !collision.contacts.empty()) {
    Sparks->transform()->SetPosition(collision.contacts.front().point);
    // Both tops of a hit throw sparks, half each.
    Sparks->Emit(std::clamp(static_cast<int>(impact * 1.5f), 2, 14));
  }
  if (!isAI && impact >= kShakeImpact) {
    CameraShake::Kick(0.12f + 0.02f * impact);
    // A hard hit is felt in the hands too (the phone, or a gamepad's rumble).
    if (SaveData::Instance && SaveData::Instance->Vibration) Vibration::Vibrate();
  }
  AutoMove = false;
  if (m_Rigidbody && !collision.contacts.empty()) {
    // Points from the contact towards this top's centre. The other top works out its own push in
    // its own callback.
    Vector3 away = -(collision.contacts.front().point - transform()->position()).Normalized();
    float force = isAI ? Random::Range(MinForce, MaxForce) : PushbackForce;
    m_Rigidbody->AddForce(away * force, ForceMode::Force);
  }
  Invoke(&RB_Collision::ResumeAutoMove, "ResumeAutoMove", kResumeDelay);
}

void RB_Collision::KnockOut(GameObject& pocket) {
  if (knockedOut_) return;
  knockedOut_ = true;
  // A puff where it went in; the pocket's own, so it outlives the top.
  if (auto* puff = pocket.GetComponent<ParticleBurst>()) {
    puff->transform()->SetPosition(
        {transform()->position().x, puff->transform()->position().y, transform()->position().z});
    puff->lifetime = ComfortSettings::EffectSeconds(kPuffSeconds);
    puff->Emit();
  }
  FallIn();
  // Null when the top went in without having touched another; then nobody grows and no pocket is
  // counted.
  GameObject* last = LastCollidedObject.get();
  if (last) {
    if (auto* winner = last->GetComponent<RB_Collision>()) winner->ScaleUp();
  }
  if (SaveData::Instance && SaveData::Instance->Vibration) Vibration::Vibrate();
  if (m_Audio && PocketSound) m_Audio->PlayOneShot(PocketSound);
  // The handle is read again: growing the other top may not destroy it, but stay safe.
  last = LastCollidedObject.get();
  RB_AIManager* manager = RB_AIManager::Instance();
  // Here isDead is set only when the player made the last touch, so it marks a counted pocket, not
  // every knock-out.
  if (last && last->GetComponent<RB_Player>() && !isDead) {
    isDead = true;
    if (manager) manager->AddToPocket();
  }
  if (dynamic_cast<RB_AI*>(this)) {
    if (manager) manager->RemoveFromAI(this, false);
  } else if (dynamic_cast<RB_Player*>(this)) {
    last = LastCollidedObject.get();
    if (manager) manager->GameLose(last ? last->name() : std::string());
  }
  Destroy(gameObject(), kKnockOutDelay);
}

void RB_Collision::CollisionSound(float loudness) {
  if (!m_Audio || CollisionSounds.empty()) return;
  const auto& clip =
      CollisionSounds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(CollisionSounds.size())))];
  if (clip) m_Audio->PlayOneShot(clip, loudness);
}

void RB_Collision::FallIn() {
  // Out of the physics, down through the table and shrinking, in the moment before it goes.
  if (m_Rigidbody) m_Rigidbody->SetKinematic(true);
  Tween::MoveTo(transform(), transform()->position() - Vector3(0, 1.2f, 0), kKnockOutDelay);
  Tween::ScaleTo(transform(), transform()->localScale() * 0.35f, kKnockOutDelay);
}

void RB_Collision::ScaleUp() {
  // A top at scale 1 grows to 1.15 over one second, while its mass rises by 0.5 at once.
  Vector3 target = transform()->localScale() + Vector3(kScaleStep, kScaleStep, kScaleStep);
  if (m_Rigidbody) m_Rigidbody->SetMass(m_Rigidbody->mass() + kMassStep);
  Tween::ScaleTo(transform(), target, 1.0f);
}

void RB_Collision::DisableAutoMove() {
  AutoMove = false;
  ResumeAutoMoveDelayed();
}

void RB_Collision::ResumeAutoMoveDelayed() { Invoke(&RB_Collision::ResumeAutoMove, "ResumeAutoMove", kResumeDelay); }

void RB_Collision::ResumeAutoMove() {
  AutoMove = true;
  // A hit at 10.0 s ends its stall at 10.4, and paint balls are then shrugged off until 11.9.
  if (guardsSteering_) steadyUntil_ = Time::time() + kSteadyAfterStall;
}

// steadyUntil_ stays at -1 for a top that does not guard its steering, so this is false for it.
// AutoMove must be on too: a bump from another top within the window ends the protection until
// driving resumes.
bool RB_Collision::ShrugsOffHits() const { return AutoMove && Time::time() < steadyUntil_; }
