#include "arena/RB_AI.h"

#include <algorithm>
#include <cmath>

#include "arena/PaintballGun.h"
#include "arena/RB_AIManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"

namespace {
bool MatchOpen() {
  RB_AIManager* manager = RB_AIManager::Instance();
  return !manager || manager->CurrentState == GameState::None;
}
}  // namespace

void RB_AI::Start() {
  TakeOwnParts();
  anim = gameObject()->GetComponentInChildren<Animator>();
  gun = gameObject()->GetComponentInChildren<PaintballGun>();
  if (RB_AIManager* manager = RB_AIManager::Instance()) manager->AddToAI(this);
  Occupied = false;
  AutoMove = false;
  InvokeRepeating(&RB_AI::SwitchTarget, "SwitchTarget", 0, kSwitchPeriod);
  isAI = true;
  CurrentSpeed = Random::Range(minSpeed, maxSpeed);
}

void RB_AI::SwitchTarget() {
  ResetTargets();
  CurrentSpeed = Random::Range(minSpeed, maxSpeed);
  // The last few tops seek each other out rather than roam, so a duel comes to a close.
  RB_AIManager* manager = RB_AIManager::Instance();
  if (manager && manager->InEndgame()) {
    RandomTarget = false;
    NearestFreeTop(OwnGoal(), transform());
    return;
  }
  TossForGoal(OwnGoal());
}

void RB_AI::GetNearestTarget(Transform* seeker) { NearestFreeTop(OwnGoal(), seeker); }
void RB_AI::GetRandomSpawn() { RandomSpawn(OwnGoal()); }
void RB_AI::ResetTargets() { ClearOccupied(); }

void RB_AI::ClearOccupied() {
  if (RB_AIManager* manager = RB_AIManager::Instance()) manager->ClearOccupied();
}

void RB_AI::TossForGoal(const Goal& goal) {
  if (Random::value() > 0.5f) {
    NearestFreeTop(goal, goal.self->transform());
  } else {
    RandomSpawn(goal);
  }
}

void RB_AI::NearestFreeTop(const Goal& goal, const Transform* seeker) {
  goal.target.reset();
  goal.closestDist = kSearchRange;
  RB_AIManager* manager = RB_AIManager::Instance();
  if (!manager) return;
  const Vector3 from = seeker ? seeker->position() : Vector3();
  // Every top is looked at in every search: most are ruled out by the flags, or by the square
  // of their distance without its root (a square no smaller than the closest one's gives a
  // root no smaller either), so the choice and the marks are those of comparing distances.
  float closestSquared = kSearchRange * kSearchRange;
  for (const Ref<RB_Collision>& ref : manager->RB_AIs) {
    RB_Collision* top = ref.get();
    // A top destroyed since it registered is no candidate.
    if (!top || top == goal.self || top->Occupied) continue;
    Transform* where = top->m_Transform.get();
    const float squared = seeker && where ? (from - where->position()).SqrMagnitude() : 0;
    if (!(squared < closestSquared)) continue;
    const float distance = std::sqrt(squared);
    if (!(distance < goal.closestDist)) continue;
    closestSquared = squared;
    goal.closestDist = distance;
    goal.target = where;
    manager->MarkOccupied(*top);
  }
}

void RB_AI::RandomSpawn(const Goal& goal) {
  goal.randomTarget = true;
  RB_AIManager* manager = RB_AIManager::Instance();
  if (!manager || manager->AISpawns.empty()) return;
  goal.target =
      manager->AISpawns[static_cast<std::size_t>(Random::Range(0, static_cast<int>(manager->AISpawns.size())))];
}

bool RB_AI::KeepGoal(const Goal& goal) {
  Transform* self = goal.self->transform();
  if (goal.randomTarget && goal.target && Vector3::Distance(self->position(), goal.target->position()) <= kSpawnReach) {
    goal.randomTarget = false;
    NearestFreeTop(goal, self);
  }
  if (goal.target) return true;
  RandomSpawn(goal);
  return false;
}

Quaternion RB_AI::TurnTowards(const Transform& self, Vector3 goal, float seconds) {
  // Tops only turn about the vertical: a goal higher or lower must not tilt them.
  Vector3 along = goal - self.position();
  along.y = 0;
  if (along.SqrMagnitude() < 1e-8f) return self.rotation();
  // The heading about the vertical that faces the goal: the turn half-way between forward
  // (+Z) and `along`, written two ways that are the same rotation, each exact where the other
  // would cancel (a goal behind, a goal ahead). Every top turns every frame: these are the
  // cheap forms of a look rotation and Slerp.
  const float length = along.Magnitude();
  const Quaternion facing =
      (along.z >= 0 ? Quaternion(0, along.x, 0, length + along.z) : Quaternion(0, length - along.z, 0, along.x))
          .Normalized();
  return Quaternion::QuickSlerp(self.rotation(), facing, seconds * kTurnRate);
}

Vector3 RB_AI::AwayFromPockets(const Transform& self, float reach, float clearance) {
  RB_AIManager* manager = RB_AIManager::Instance();
  if (!manager) return {};
  const Vector3 at = self.position();
  // The points ahead lie within `reach` of the top along the table, so a pocket farther
  // than reach + clearance (and a little) is clear of all of them.
  const float outOfReach = reach + clearance + 0.01f;
  const RB_AIManager::PocketMap& pockets = manager->TablePocketMap();
  if (!pockets.AnyWithin(at, outOfReach)) return {};
  Vector3 ahead = self.forward();
  ahead.y = 0;
  const Vector3 side = Vector3(ahead.z, 0, -ahead.x).Normalized();  // to the right
  // Straight away from each pocket, and sideways too: a pocket dead ahead gives no sideways
  // share of its own, and a push straight back would only slow the top on its way in.
  const float outOfReachSquared = outOfReach * outOfReach;
  Vector3 away;
  for (const Vector3& where : pockets.points) {
    const float dx = at.x - where.x, dz = at.z - where.z;
    if (dx * dx + dz * dz > outOfReachSquared) continue;
    for (float along : {reach / 3, 2 * reach / 3, reach}) {
      Vector3 from = at + ahead * along - where;
      from.y = 0;
      float d = from.Magnitude();
      if (d >= clearance) continue;
      float weight = (clearance - d) / clearance;
      away += (from / std::max(d, 1e-4f) + side * (Vector3::Dot(from, side) >= 0 ? 1.0f : -1.0f)) * weight;
    }
  }
  return away;
}

void RB_AI::Update() {
  if (anim && m_Rigidbody) anim->SetFloat("Speed", m_Rigidbody->velocity().Magnitude());
  if (AutoMove && MatchOpen()) {
    if (KeepGoal(OwnGoal())) {
      // Careful of the pockets while the table is full; reckless once it comes to the last few.
      RB_AIManager* manager = RB_AIManager::Instance();
      float caution = manager && manager->InEndgame() ? 0 : kPocketCaution;
      Vector3 goal = Target->position() + AwayFromPockets(*transform(), kPocketLookAhead, kPocketClearance) * caution *
                                              Vector3::Distance(transform()->position(), Target->position());
      transform()->SetRotation(TurnTowards(*transform(), goal, Time::deltaTime()));
    }
  } else {
    FreezeIfDecided();
  }
  if (gun && gun->isFiring != AutoMove) gun->isFiring = AutoMove;
}

void RB_AI::FixedUpdate() {
  if (Target && AutoMove && MatchOpen() && m_Rigidbody && m_Transform) {
    m_Rigidbody->SetVelocity(m_Transform->forward() * CurrentSpeed);
  }
}
