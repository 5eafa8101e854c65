#pragma once
// The roaming bomb: idles, arms and wanders over the table under a crosshair, stops, then
// opens its blast zone; tops caught in it are thrown back and the cycle starts again.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

class AudioClip;
class AudioSource;
class SphereCollider;

class ExplosionManager : public Behaviour {
 public:
  static constexpr float kIdleSeconds = 5;
  static constexpr float kWanderSeconds = 5;
  static constexpr float kWanderPeriod = 2;
  static constexpr float kGlideSeconds = 4;
  static constexpr float kStillSeconds = 1;
  static constexpr float kBlastWindowSeconds = 2;
  static constexpr float kBlastDelay = 1;
  static constexpr float kEffectSeconds = 4;
  static constexpr float kThrowBack = 2.5f;
  static constexpr float kWanderHeight = 12;
  static constexpr int kWanderMin = -11;
  static constexpr int kWanderMax = 10;
  // In a match's endgame the bomb idles and wanders for a shorter while and glides over
  // the tops themselves.
  static constexpr float kEndgameIdleSeconds = 1.5f;
  static constexpr float kEndgameWanderSeconds = 3;

  Ref<GameObject> Crosshair;
  Ref<Transform> Explosion;
  Ref<GameObject> ExplosionEffect;
  Ref<SphereCollider> sphereCol;
  Ref<GameObject> WarningObj;
  std::shared_ptr<AudioClip> BlastSound;
  Ref<AudioSource> audio_blast;
  bool Exploded = false;
  std::vector<Ref<GameObject>> CollidedTops;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  void InitExplosion();
  void ChangePosition();
  void Explode();
  void CleanUpObjects();
  void DeactivateExplosion();

 private:
  Coroutine ArmingRoutine();
  void SetBlastZone(bool enabled);
  static bool InEndgame();

  int cycles_ = 0;  // arming routines begun; the latest one carries the cycle on
};
