#include "arena/PB_Bullet.h"

#include "arena/PaintballGun.h"
#include "arena/RB_Collision.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Trail.h"

void PB_Bullet::Awake() { rb = GetComponent<Rigidbody>(); }

void PB_Bullet::Initialize(const std::shared_ptr<Material>& sphere, const std::shared_ptr<Material>& trail) {
  rb = GetComponent<Rigidbody>();
  if (bulletSphere && sphere) bulletSphere->material = sphere;
  if (bulletTrail && trail) {
    bulletTrail->startColor = {trail->color.r, trail->color.g, trail->color.b, bulletTrail->startColor.a};
    bulletTrail->endColor = {trail->color.r, trail->color.g, trail->color.b, 0};
  }
}

void PB_Bullet::OnEnable() {
  if (bulletTrail) bulletTrail->Clear();
}

void PB_Bullet::FixedUpdate() {
  if (rb) rb->SetVelocity(transform()->forward() * speed);
}

void PB_Bullet::OnTriggerEnter(Collider& other) {
  GameObject* hit = other.gameObject();
  // A ball already sent back to the pool this step touches nothing more.
  if (!hit || !gameObject()->activeInHierarchy()) return;
  if (hit->layer() == kPassThroughLayer) return;
  if (hit->layer() == kTopLayer) {
    auto* top = hit->GetComponentInParent<RB_Collision>();
    Rigidbody* body = other.attachedRigidbody();
    // Either way the top goes where the ball was flying, away from its shooter: a push
    // along world -z would throw every top towards the same side of the table.
    float dz = hit->transform()->position().z - transform()->position().z;
    Log::Info(dz <= 0 ? "FORWARD" : "BACKWARD");
    if (!top || !top->ShrugsOffHits()) {
      if (top) top->DisableAutoMove();
      if (body) body->SetVelocity(transform()->forward() * kHitSpeed);
    }
  }
  Pool(PaintballGun::kPoolName).Despawn(gameObject());
}
