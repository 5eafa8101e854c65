#pragma once
// One paint ball: flies straight ahead and knocks a top it hits onwards at a fixed speed.
#include <memory>

#include "platform/engine/Behaviour.h"

struct Material;
class MeshRenderer;
class Rigidbody;
class Trail;

class PB_Bullet : public Behaviour {
 public:
  static constexpr int kTopLayer = 8;
  static constexpr int kPassThroughLayer = 10;
  static constexpr float kHitSpeed = 10;

  Ref<Rigidbody> rb;
  float speed = 25;
  Ref<MeshRenderer> bulletSphere;
  Ref<Trail> bulletTrail;

  void Awake() override;
  // A ball handed out again by the pool starts its trail afresh.
  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

  void Initialize(const std::shared_ptr<Material>& sphere, const std::shared_ptr<Material>& trail);
};
