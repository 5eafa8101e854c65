#include "arena/RB_AI.h"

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
  TossForGoal(OwnGoal());
}

void RB_AI::GetNearestTarget(Transform* seeker) { NearestFreeTop(OwnGoal(), seeker); }
void RB_AI::GetRandomSpawn() { RandomSpawn(OwnGoal()); }
void RB_AI::ResetTargets() { ClearOccupied(); }

void RB_AI::ClearOccupied() {
  RB_AIManager* manager = RB_AIManager::Instance();
  if (!manager) return;
  for (const Ref<RB_Collision>& top : manager->RB_AIs) {
    if (top) top->Occupied = false;
  }
}

void RB_AI::TossForGoal(Goal goal) {
  if (Random::value() > 0.5f) {
    NearestFreeTop(goal, goal.self->transform());
  } else {
    RandomSpawn(goal);
  }
}

void RB_AI::NearestFreeTop(Goal goal, const Transform* seeker) {
  goal.target.reset();
  goal.closestDist = kSearchRange;
  RB_AIManager* manager = RB_AIManager::Instance();
  if (!manager) return;
  for (const Ref<RB_Collision>& top : manager->RB_AIs) {
    // A top destroyed since it registered is no candidate.
    if (!top) continue;
    Transform* where = top->m_Transform.get();
    float distance = seeker && where ? Vector3::Distance(seeker->position(), where->position()) : 0;
    if (distance < goal.closestDist && top.get() != goal.self && !top->Occupied) {
      goal.closestDist = distance;
      goal.target = where;
      top->Occupied = true;
    }
  }
}

void RB_AI::RandomSpawn(Goal goal) {
  goal.randomTarget = true;
  RB_AIManager* manager = RB_AIManager::Instance();
  if (!manager || manager->AISpawns.empty()) return;
  goal.target = manager->AISpawns[static_cast<std::size_t>(Random::Range(0, static_cast<int>(manager->AISpawns.size())))];
}

bool RB_AI::KeepGoal(Goal goal) {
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
  return Quaternion::Slerp(self.rotation(), Quaternion::LookRotation(along), seconds * kTurnRate);
}

void RB_AI::Update() {
  if (anim && m_Rigidbody) anim->SetFloat("Speed", m_Rigidbody->velocity().Magnitude());
  if (AutoMove && MatchOpen()) {
    if (KeepGoal(OwnGoal())) transform()->SetRotation(TurnTowards(*transform(), Target->position(), Time::deltaTime()));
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
