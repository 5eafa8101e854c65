#pragma once
// A top's paintball gun: while firing it shoots a ball of a random colour every half
// second (or its own period) from its muzzle, straight ahead.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/pool/Pool.h"

class Animator;
struct Material;

class PaintballGun : public Behaviour {
 public:
  static constexpr float kFirePeriod = 0.5f;
  static constexpr const char* kPoolName = "Bullets";

  Ref<Transform> BulletSpawn;
  Pool::Template BulletPrefab;
  Ref<Animator> anim;
  std::vector<std::shared_ptr<Material>> BulletMaterials;
  std::vector<std::shared_ptr<Material>> TrailMaterials;
  float firePeriod = kFirePeriod;  // seconds between balls
  bool isFiring = false;
  float currentTime = 1;

  void Start() override;
  void Update() override;
  void FireWeapon() { isFiring = !isFiring; }

 private:
  void Fire();
};
