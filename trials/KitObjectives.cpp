/*
 * Decides when each kind of objective is met and where a player should head for it. Trigger
 * contacts, the ball's fall and per-frame checks lead to Complete(), which tells the GameManager
 * session; a ball lost over the edge goes to GameLoose instead. Items and the ball keep an Owner
 * reference through which they report back. The pointer looks up the current objective afresh each
 * LateUpdate and turns its Aim() into an arrow beside the player.
 */
#include "trials/KitObjectives.h"

#include <cmath>

#include "arena/ExplosionManager.h"
#include "arena/Pockets.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "kit/KitFlow.h"
#include "kit/TMK_GameController.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "trials/KitTop.h"

namespace {
// The survive clock advances in just these two states; in others it stands still.
bool Running() {
  GameState state = GameManager::Instance().CurrentGameState;
  return state == GameState::None || state == GameState::GameResumed;
}
TMK_GameController* Controller() { return dynamic_cast<TMK_GameController*>(GameManager::Instance().GC.get()); }
}  // namespace

// In survival the component sits on the level object itself, otherwise on the current objective's
// marker. The result can be null, so callers must check it.
KitObjective* KitObjective::Current(TMK_GameController& controller) {
  if (controller.IsSurvivalMode()) {
    GameObject* level = controller.SurvivalLevel.LevelObject.get();
    return level ? level->GetComponent<KitObjective>() : nullptr;
  }
  const auto* objective = controller.CurrentObjective();
  if (!objective || !objective->ObjectiveMarker) return nullptr;
  return objective->ObjectiveMarker->GetComponent<KitObjective>();
}

// The flag is set before the session is told, so a repeated or nested call reports nothing more.
void KitObjective::Complete() {
  if (done_) return;
  done_ = true;
  GameManager::Instance().ObjectiveComplete();
}

bool KitObjective::IsKitTop(const GameObject* object) { return object && object->GetComponent<KitTop>(); }

void GateObjective::OnTriggerEnter(Collider& other) {
  if (IsKitTop(other.gameObject())) Complete();
}

// ---- collect

Transform* CollectObjective::Aim() const {
  // The nearest item still there, from the player's side of the table.
  Transform* best = nullptr;
  float bestDistance = 1e9f;
  TMK_GameController* c = Controller();
  const Vector3 from = c && c->MainPlayer ? c->MainPlayer->transform()->position() : transform()->position();
  for (const Ref<GameObject>& item : Items) {
    if (!item || !item->activeSelf()) continue;
    float d = Vector3::Distance(item->transform()->position(), from);
    if (d < bestDistance) bestDistance = d, best = item->transform();
  }
  return best;
}

int CollectObjective::Remaining() const {
  int n = 0;
  for (const Ref<GameObject>& item : Items) n += item && item->activeSelf() ? 1 : 0;
  return n;
}

void CollectObjective::Collected(GameObject* item) {
  // Switched off before the count, because Remaining() counts active items: with three, the
  // pickups leave 2, 1 and 0, and the third completes.
  item->SetActive(false);
  KitFlow::PlaySound(SoundType::VirtualItemPurchased);
  if (Remaining() == 0) Complete();
}

void CollectibleItem::OnTriggerEnter(Collider& other) {
  if (Owner && Owner->isActiveAndEnabled() && KitObjective::IsKitTop(other.gameObject()))
    Owner->Collected(gameObject());
}

void CollectibleItem::Update() {
  // The angle comes from the clock, at 120 degrees a second: after 4 seconds, 480 wraps to 120.
  transform()->SetLocalRotation(Quaternion::Euler(0, static_cast<float>(std::fmod(Time::time() * 120.0, 360.0)), 0));
}

// ---- knock-out

Transform* KnockOutObjective::Aim() const {
  for (const Ref<GameObject>& target : Targets) {
    if (target) return target->transform();
  }
  return nullptr;
}

void KnockOutObjective::Update() {
  // One target still there is enough to wait. An empty list completes on the first update.
  for (const Ref<GameObject>& target : Targets) {
    if (target) return;
  }
  Complete();
}

// ---- ball

Transform* BallObjective::Aim() const { return Ball ? Ball->transform() : nullptr; }

void BallObjective::BallFell(bool intoHole) {
  if (intoHole) {
    Complete();
  } else {
    GameManager::Instance().GameLoose(kBallLost);
  }
}

void PocketBall::OnCollisionEnter(const Collision& collision) {
  if (fallen_ || !collision.gameObject || !collision.gameObject->CompareTag("Out")) return;
  // Later contacts with other Out colliders must not report the fall again.
  fallen_ = true;
  gameObject()->SetActive(false);
  if (Owner) Owner->BallFell(IsHolePocket(collision.gameObject));
}

// ---- survive

Transform* SurviveObjective::Aim() const { return Bomb ? Bomb->transform() : nullptr; }

void SurviveObjective::Update() {
  if (IsDone()) return;
  // Stays unarmed until a bomb is present, so one assigned late is still started, and just once.
  if (!armed_ && Bomb) {
    armed_ = true;
    Bomb->InitExplosion();
  }
  if (Running()) survived_ += Time::deltaTime();
  // Rounded up, so 0.2 seconds left still shows 1; the last frame may overshoot, hence the floor
  // at zero.
  const int left = static_cast<int>(std::ceil(std::fmax(0.0f, Remaining())));
  TMK_GameController* c = Controller();
  // The label is rewritten only when the whole second changes; shown_ starts at -1, so the first
  // value always differs.
  if (left != shown_ && c && c->Interface.ObjectiveText) {
    shown_ = left;
    LocalizedText::Show(c->Interface.ObjectiveText.get(),
                        Say("objective.secondsLeft", {Say(Instruction), AsIs(std::to_string(left))}));
  }
  if (Remaining() <= 0) Complete();
}

// ---- pointer

void ObjectivePointer::LateUpdate() {
  if (!Arrow || !Controller) return;
  GameObject* player = Controller->MainPlayer.get();
  KitObjective* objective = KitObjective::Current(*Controller);
  // With no aim, along stays zero and fails the kNear test, which hides the arrow.
  Transform* aim = objective && !Controller->IsDecided() ? objective->Aim() : nullptr;
  Vector3 along = aim && player ? aim->position() - player->transform()->position() : Vector3::zero();
  along.y = 0;
  const bool shown = player && player->activeInHierarchy() && along.Magnitude() > kNear;
  if (Arrow->activeSelf() != shown) Arrow->SetActive(shown);
  if (!shown) return;
  const Vector3 heading = along.Normalized();
  // kOffset is shorter than kNear, so a visible arrow stays short of its aim.
  Vector3 at = player->transform()->position() + heading * kOffset;
  at.y = player->transform()->position().y - 0.4f;
  Arrow->transform()->SetPosition(at);
  Arrow->transform()->SetRotation(Quaternion::LookRotation(heading));
}
