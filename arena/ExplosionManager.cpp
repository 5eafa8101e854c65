/*
 * Runs a repeating bomb cycle as a coroutine: idle, wander, hold still, then open a trigger zone
 * for a short window. A top entering the zone schedules Explode, which throws back the tops
 * collected so far and starts the next ArmingRoutine itself. The routine whose window has closed
 * compares its own number with cycles_ and starts a successor only if no newer routine has begun.
 */
#include "arena/ExplosionManager.h"

#include <algorithm>
#include <cmath>

#include "arena/CameraShake.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Collision.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/Tween.h"

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void ExplosionManager::Start() {
  if (Explosion) Explosion->SetLocalScale({0.1f, 0.1f, 0.1f});
  Show(WarningObj, false);
  Show(Crosshair, false);
  audio_blast = GetComponent<AudioSource>();
  sphereCol = GetComponent<SphereCollider>();
}

void ExplosionManager::SetBlastZone(bool enabled) {
  if (sphereCol) sphereCol->SetEnabled(enabled);
}

void ExplosionManager::InitExplosion() {
  StopAllCoroutines();
  StartCoroutine(ArmingRoutine());
}

Coroutine ExplosionManager::ArmingRoutine() {
  const int cycle = ++cycles_;
  co_await WaitForSeconds{InEndgame() ? kEndgameIdleSeconds : kIdleSeconds};
  Show(Crosshair, true);
  InvokeRepeating(&ExplosionManager::ChangePosition, "ChangePosition", 0, kWanderPeriod);
  Show(WarningObj, true);
  // The endgame is checked again here, so a match that reaches it during the idle wait still gets
  // the 3-second wander instead of 5.
  co_await WaitForSeconds{InEndgame() ? kEndgameWanderSeconds : kWanderSeconds};
  // Ends the repeating moves; otherwise new targets would still be picked while the zone is open.
  CancelInvoke();
  co_await WaitForSeconds{kStillSeconds};
  SetBlastZone(true);
  if (Explosion) Tween::ScaleTo(Explosion.get(), Vector3::one(), kBlastWindowSeconds);
  Show(WarningObj, false);
  co_await WaitForSeconds{kBlastWindowSeconds};
  SetBlastZone(false);
  Show(Crosshair, false);
  // A window that caught nothing goes back to idle too; a blast has already begun the next.
  if (cycle == cycles_) StartCoroutine(ArmingRoutine());
}

void ExplosionManager::ChangePosition() {
  int x = Random::Range(kWanderMin, kWanderMax + 1);
  int z = Random::Range(kWanderMin, kWanderMax + 1);
  if (InEndgame()) {
    // Over one of the last tops, within the same bounds.
    const auto& tops = RB_AIManager::Instance()->RB_AIs;
    const Ref<RB_Collision>& prey = tops[static_cast<std::size_t>(Random::Range(0, static_cast<int>(tops.size())))];
    if (prey) {
      Vector3 at = prey->transform()->position();
      // A top at x = 12.6 rounds to 13 and is clamped to 10; an empty reference leaves the random
      // spot in place.
      x = std::clamp(static_cast<int>(std::lround(at.x)), kWanderMin, kWanderMax);
      z = std::clamp(static_cast<int>(std::lround(at.z)), kWanderMin, kWanderMax);
    }
  }
  if (Explosion) {
    Tween::MoveTo(Explosion.get(), {static_cast<float>(x), kWanderHeight, static_cast<float>(z)}, kGlideSeconds);
  }
}

bool ExplosionManager::InEndgame() {
  RB_AIManager* manager = RB_AIManager::Instance();
  return manager && manager->InEndgame();
}

void ExplosionManager::OnTriggerEnter(Collider& other) {
  GameObject* top = other.gameObject();
  if (!top || !top->CompareTag("RB")) return;
  CollidedTops.emplace_back(top);
  Invoke(&ExplosionManager::Explode, "Explode", kBlastDelay);
}

void ExplosionManager::Explode() {
  // Each entering top schedules its own call: tops entering at 0 and 0.5 s are both thrown at 1 s,
  // and the call at 1.5 s finds the flag set and does nothing.
  if (Exploded) return;
  Exploded = true;
  CleanUpObjects();
  for (const Ref<GameObject>& object : CollidedTops) {
    if (!object) continue;
    auto* top = object->GetComponent<RB_Collision>();
    if (!top) continue;
    // RB_AI::FixedUpdate would overwrite the throw with forward driving if AutoMove stayed on. A
    // velocity of (4, 0, 0) becomes (-10, 0, 0).
    top->AutoMove = false;
    if (top->m_Rigidbody) top->m_Rigidbody->SetVelocity(-top->m_Rigidbody->velocity() * kThrowBack);
    top->ResumeAutoMoveDelayed();
  }
  Show(ExplosionEffect, true);
  CameraShake::Kick(0.45f);
  if (audio_blast && BlastSound) audio_blast->PlayOneShot(BlastSound);
  Log::Info("EXPLODED");
  CollidedTops.clear();
  Invoke(&ExplosionManager::DeactivateExplosion, "DeactivateExplosion", kEffectSeconds);
  StartCoroutine(ArmingRoutine());
}

void ExplosionManager::CleanUpObjects() {
  std::erase_if(CollidedTops, [](const Ref<GameObject>& top) { return !top; });
}

// Lets Explode work again 4 s after a blast. The routine begun by that blast opens its zone after
// 1.5 + 3 + 1 = 5.5 s at the earliest, when the flag is already clear.
void ExplosionManager::DeactivateExplosion() {
  Show(ExplosionEffect, false);
  Exploded = false;
}
