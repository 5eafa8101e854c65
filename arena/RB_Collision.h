#pragma once
// What every spinning top does when it touches something: another top bounces it away and
// pauses its driving; a pocket knocks it out, crediting the top that touched it last.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

class AudioClip;
class AudioSource;
class ParticleBurst;
class Rigidbody;

class RB_Collision : public Behaviour {
 public:
  static constexpr float kResumeDelay = 0.4f;
  static constexpr float kKnockOutDelay = 0.2f;
  // How long the puff a top raises as it drops into a pocket lasts (shorter with reduced motion).
  static constexpr float kPuffSeconds = 0.7f;
  static constexpr float kScaleStep = 0.15f;
  static constexpr float kMassStep = 0.5f;
  // After a stall ends, a top that guards its steering (the player's) drives on through
  // paint-ball hits for this long, so hits cannot keep it from steering for long in a row.
  static constexpr float kSteadyAfterStall = 1.5f;

  float PushbackForce = 5;
  Ref<GameObject> LastCollidedObject;
  bool Occupied = false;
  float MinForce = 1200;
  float MaxForce = 1500;
  bool isAI = false;
  bool isDead = false;
  Ref<Rigidbody> m_Rigidbody;
  Ref<Transform> m_Transform;
  bool AutoMove = false;
  std::vector<std::shared_ptr<AudioClip>> CollisionSounds;
  std::shared_ptr<AudioClip> PocketSound;
  Ref<AudioSource> m_Audio;
  Color tint = Color::white();  // the top's own colour, for marks on the HUD
  Ref<ParticleBurst> Sparks;    // flecks at the point of a hit, more for a harder one
  // Impacts (relative speed) from which the camera shakes, and that make the loudest hit.
  static constexpr float kShakeImpact = 6;
  static constexpr float kLoudImpact = 8;

  void OnCollisionEnter(const Collision& collision) override;

  // `loudness` scales the clip's volume (a glancing touch sounds softer than a crash).
  void CollisionSound(float loudness = 1);
  void ScaleUp();
  void DisableAutoMove();
  void ResumeAutoMoveDelayed();
  void ResumeAutoMove();
  // True while paint-ball hits neither push nor stall this top.
  bool ShrugsOffHits() const;

 protected:
  bool guardsSteering_ = false;
  // The body, transform and audio source of this top's own object.
  void TakeOwnParts();
  // Once the match is decided a top stops for good.
  void FreezeIfDecided();

 private:
  void Bounce(const Collision& collision);
  void KnockOut(GameObject& pocket);
  // Sinks into the pocket over the last moment before it is gone.
  void FallIn();

  // A top touching two pockets before it is gone is still knocked out only once.
  bool knockedOut_ = false;
  double steadyUntil_ = -1;
};
