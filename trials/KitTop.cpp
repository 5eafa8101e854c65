/*
 * Turns a character's percentages into driving and contact forces, and settles what a fall leads
 * to. Configure must run before Start, which hands speed and damping over once; shove and knock
 * are worked out at each contact. OnCollisionEnter goes by the tag of what was hit: Out brings a
 * respawn or a loss, RB an exchange of pushes.
 */
#include "trials/KitTop.h"

#include "arena/Pockets.h"
#include "arena/RB_Player.h"
#include "core/GameManager.h"
#include "kit/KitCharacters.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "trials/Shield.h"

namespace {
float Share(int percent) { return Mathf::Clamp01(static_cast<float>(percent) / 100.0f); }
}  // namespace

void KitTop::Configure(const KitCharacter& character) {
  speed = character.speed;
  power = character.power;
  grip = character.grip;
}

float KitTop::DriveSpeed() const { return Mathf::Lerp(3.5f, 7.5f, Share(speed)); }
float KitTop::ShoveImpulse() const { return Mathf::Lerp(6.0f, 26.0f, Share(power)); }
// The range runs downwards, so more grip means a weaker knock: grip 50 gives 13, grip 100 gives 4.
float KitTop::KnockImpulse() const { return Mathf::Lerp(22.0f, 4.0f, Share(grip)); }
float KitTop::Damping() const { return Mathf::Lerp(1.0f, 4.0f, Share(grip)); }

void KitTop::Start() {
  // Its first frame is on its start point: where a shield brings it back.
  home_ = transform()->position();
  homeRotation_ = transform()->rotation();
  if (auto* driver = GetComponent<RB_Player>()) {
    driver->MoveSpeed = DriveSpeed();
    driver->AutoMove = true;
  }
  if (auto* body = GetComponent<Rigidbody>()) body->SetDrag(Damping());
}

void KitTop::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject) return;
  if (collision.gameObject->CompareTag("Out")) {
    if (fallen_) return;
    // Set before either outcome, so one fall cannot use two shields or lose twice.
    fallen_ = true;
    // Respawn is tested first, so a top that cannot be replaced uses no shield.
    if (Respawn && Shield::TakeFall()) {
      // After this contact has been delivered; the fallen top goes on falling and is removed.
      InvokeFunction([this] { Respawn(home_, homeRotation_); }, "Respawn", 0, -1);
      return;
    }
    GameManager::Instance().GameLoose(IsHolePocket(collision.gameObject) ? kFellIntoPocket : kFellOffEdge);
    return;
  }
  if (!collision.gameObject->CompareTag("RB")) return;
  Vector3 heading = transform()->forward();
  heading.y = 0;
  if (collision.rigidbody) collision.rigidbody->AddForce(heading.Normalized() * ShoveImpulse(), ForceMode::Impulse);
  auto* body = GetComponent<Rigidbody>();
  if (body && !collision.contacts.empty()) {
    Vector3 away = transform()->position() - collision.contacts.front().point;
    away.y = 0;
    body->AddForce(away.Normalized() * KnockImpulse(), ForceMode::Impulse);
  }
}
