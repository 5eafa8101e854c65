/*
 * Runs a survival round from one Update: it counts the time in play, spawns waves as the session's
 * objective count moves on, and completes an objective when a wave is beaten or outlasted.
 * SpawnWave fills rivals_, which RivalsLeft and Aim read. KitRival, added to each spawned top,
 * keeps it after the current player. Once the round is decided, Update only keeps the best time.
 */
#include "trials/SurvivalWaves.h"

#include "arena/PaintballGun.h"
#include "arena/RB_AI.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "kit/TMK_GameController.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace {
TMK_GameController* Controller() { return dynamic_cast<TMK_GameController*>(GameManager::Instance().GC.get()); }
}  // namespace

int SurvivalWaves::RivalsLeft() const {
  int n = 0;
  for (const Ref<GameObject>& rival : rivals_) n += rival ? 1 : 0;
  return n;
}

Transform* SurvivalWaves::Aim() const {
  TMK_GameController* c = Controller();
  Transform* best = nullptr;
  float bestDistance = 1e9f;
  for (const Ref<GameObject>& rival : rivals_) {
    if (!rival || !c || !c->MainPlayer) continue;
    float d = Vector3::Distance(rival->transform()->position(), c->MainPlayer->transform()->position());
    if (d < bestDistance) bestDistance = d, best = rival->transform();
  }
  return best;
}

int SurvivalWaves::BestSeconds() { return Preferences::GetInt(kBestPreference); }

// The flag makes Update call this once a round. Fractions are dropped, so 61.9 seconds count as
// 61, and equalling the best is not a new best.
void SurvivalWaves::KeepBest() {
  bestKept_ = true;
  const int seconds = static_cast<int>(survived_);
  newBest_ = seconds > BestSeconds();
  if (newBest_) Preferences::SetInt(kBestPreference, seconds);
}

void SurvivalWaves::Update() {
  TMK_GameController* c = Controller();
  if (!c) return;
  if (c->IsDecided()) {
    if (!bestKept_) KeepBest();
    return;
  }
  GameManager& session = GameManager::Instance();
  const bool running =
      session.CurrentGameState == GameState::None || session.CurrentGameState == GameState::GameResumed;
  if (running) survived_ += Time::deltaTime();
  // With 4 objectives in total and 3 still open, done is 1 and two waves are wanted.
  const int done = c->TotalObjectives - session.Objectives;
  // One wave per objective: the first at once, the next when one is done (knocked out or
  // outlasted on the clock), each after a short breath.
  const int wanted = std::min(done + 1, static_cast<int>(Waves.size()));
  if (started_ < wanted) {
    sinceCleared_ += Time::deltaTime();
    if (started_ == 0 || sinceCleared_ >= kNextWaveDelay) {
      SpawnWave(started_++);
      sinceCleared_ = 0;
      waveAge_ = 0;
      if (WaveLabel) {
        LocalizedText::Show(WaveLabel.get(),
                            Say("level.wave", {std::to_string(started_) + "/" + std::to_string(Waves.size())}));
      }
    }
    // A wave still due, or spawned this frame, is not judged until a later frame.
    return;
  }
  if (running) waveAge_ += Time::deltaTime();
  // The equality holds only while the newest wave's objective is open: after the last of 4, done
  // is 4 and 4 is not 5. RivalsLeft also counts leftovers from earlier waves, so a knock-out means
  // clearing them too.
  if (started_ == done + 1 && (RivalsLeft() == 0 || waveAge_ >= Waves[static_cast<std::size_t>(started_ - 1)].seconds))
    session.ObjectiveComplete();
}

void SurvivalWaves::SpawnWave(int wave) {
  if (!RivalPrefab) return;
  const int count = Waves[static_cast<std::size_t>(wave)].rivals;
  const float offset = Random::Range(0.0f, 360.0f);
  for (int i = 0; i < count; ++i) {
    GameObject* rival = RivalPrefab(wave * 3 + i);
    if (!rival) continue;
    // Evenly spaced round a circle from a random start: three rivals with offset 10 stand at 10,
    // 130 and 250 degrees, each turned by 180 to face the centre.
    const float angle = offset + 360.0f * static_cast<float>(i) / static_cast<float>(count);
    const Quaternion around = Quaternion::Euler(0, angle, 0);
    rival->transform()->SetParent(transform(), false);
    rival->transform()->SetPosition(around * Vector3(0, 0, SpawnRadius) + Vector3(0, TableTop, 0));
    rival->transform()->SetRotation(Quaternion::Euler(0, angle + 180, 0));
    rival->AddComponent<KitRival>();
    rivals_.emplace_back(rival);
  }
}

void KitRival::Start() {
  // Has to be set before Start runs to keep the gun.
  if (shoots) return;
  if (PaintballGun* gun = gameObject()->GetComponentInChildren<PaintballGun>()) Destroy(gun->gameObject());
}

void KitRival::LateUpdate() {
  auto* ai = GetComponent<RB_AI>();
  TMK_GameController* c = Controller();
  if (!ai || !c) return;
  if (!c->MainPlayer || c->IsDecided()) {
    ai->AutoMove = false;
    return;
  }
  // Renewed every frame, since a shield can make another top the MainPlayer.
  ai->Target = c->MainPlayer->transform();
  ai->RandomTarget = false;
  if (!released_) {
    released_ = true;
    ai->AutoMove = true;
  }
}
