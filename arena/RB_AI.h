#pragma once
// A computer top: every two seconds it picks a speed and, by a coin toss, the nearest free
// top or a random spawn point as its goal, turns smoothly towards it and drives ahead.
#include "arena/RB_Collision.h"

class Animator;
class PaintballGun;

class RB_AI : public RB_Collision {
 public:
  static constexpr float kSwitchPeriod = 2;
  static constexpr float kSearchRange = 1000;
  static constexpr float kSpawnReach = 3;
  static constexpr float kTurnRate = 8;
  // Computer tops look this far ahead and keep about this clear of the pockets, a little.
  static constexpr float kPocketLookAhead = 3;
  static constexpr float kPocketClearance = 2.5f;
  static constexpr float kPocketCaution = 0.3f;

  float closestDist = 0;
  Ref<Transform> Target;
  float minSpeed = 3;
  float maxSpeed = 5;
  Ref<Animator> anim;
  float CurrentSpeed = 0;
  Ref<PaintballGun> gun;
  bool RandomTarget = false;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void SwitchTarget();
  void GetNearestTarget(Transform* seeker);
  void GetRandomSpawn();
  void ResetTargets();

  // The goal-seeking itself, on any top's goal: computer tops use it on their own fields,
  // and self-playing runs steer the player's top with it.
  struct Goal {
    RB_Collision* self;
    Ref<Transform>& target;
    bool& randomTarget;
    float& closestDist;
  };
  // Clears every registered top's Occupied mark.
  static void ClearOccupied();
  // The coin toss of a goal switch: the nearest free top or a random spawn point.
  static void TossForGoal(const Goal& goal);
  static void NearestFreeTop(const Goal& goal, const Transform* seeker);
  static void RandomSpawn(const Goal& goal);
  // A frame of pursuit: near a spawn point it switches to the nearest free top, without a
  // goal it picks a spawn point. True when there is a goal to turn to.
  static bool KeepGoal(const Goal& goal);
  // The heading that faces the goal along the table, turned in by one frame's share.
  static Quaternion TurnTowards(const Transform& self, Vector3 goal, float seconds);
  // A sideways nudge away from the pockets near the path ahead of `self` (points up to
  // `reach` ahead, pockets nearer than `clearance`), stronger the nearer they are; zero
  // when the way is clear.
  static Vector3 AwayFromPockets(const Transform& self, float reach, float clearance);

 private:
  Goal OwnGoal() { return {this, Target, RandomTarget, closestDist}; }
};
