/*
 * Counts frame time while isFiring is on and spawns a pooled ball at the muzzle once a period has
 * passed, colouring it through PB_Bullet::Initialize.
 */
#include "arena/PaintballGun.h"

#include "arena/PB_Bullet.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

void PaintballGun::Start() { anim = gameObject()->GetComponentInParent<Animator>(); }

void PaintballGun::Update() {
  if (!isFiring) return;
  // currentTime starts at 1, above the default period of 0.5, so the first burst begins without a
  // wait.
  if (currentTime >= firePeriod) {
    currentTime = 0;
    Fire();
  }
  currentTime += Time::deltaTime();
}

void PaintballGun::Fire() {
  Transform* muzzle = BulletSpawn ? BulletSpawn.get() : transform();
  GameObject* ball = Pool(kPoolName).Spawn(BulletPrefab, muzzle->position(), muzzle->rotation());
  if (ball && !BulletMaterials.empty()) {
    std::size_t i = static_cast<std::size_t>(Random::Range(0, static_cast<int>(BulletMaterials.size())));
    if (auto* bullet = ball->GetComponent<PB_Bullet>()) {
      // With fewer trail materials than ball materials, the ball's own material colours the trail.
      bullet->Initialize(BulletMaterials[i], i < TrailMaterials.size() ? TrailMaterials[i] : BulletMaterials[i]);
    }
  }
  if (anim) anim->SetTrigger("Shoot");
}
