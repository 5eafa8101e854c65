/*
 * Runs each match through phases: Menu, Playing, Doubling if it is wanted and its button could be
 * pressed, then Result, and back to Menu when a different RB_AIManager appears. While a match is
 * undecided, Update passes the player's top to Steer, which chooses a goal by skill and gives
 * Swipe a direction. The phases share the clock waited_, which starts again when an arena loads, a
 * match ends or a doubling is settled.
 */
#include "arena/AutoPlayer.h"

#include <cstdio>

#include "arena/ExplosionManager.h"
#include "arena/RB_AI.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Player.h"
#include "core/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/UITest.h"

namespace {
constexpr const char* kDoubleButton = "GameCanvas/GameComplete/Card/DoubleCoins";
}  // namespace

AutoPlayer* AutoPlayer::Create(std::optional<int> matches, Skill skill) {
  GameObject* go = GameObject::Create("AutoPlayer");
  DontDestroyOnLoad(go);
  AutoPlayer* player = go->AddComponent<AutoPlayer>();
  player->matchesWanted = matches;
  player->skill = skill;
  return player;
}

RB_Collision* AutoPlayer::PlayerTop(const RB_AIManager& manager) const {
  for (const Ref<RB_Collision>& top : manager.RB_AIs) {
    if (top && dynamic_cast<RB_Player*>(top.get())) return top.get();
  }
  return nullptr;
}

void AutoPlayer::Update() {
  RB_AIManager* manager = RB_AIManager::Instance();
  if (!manager) return;
  if (manager_.get() != manager) {
    // A freshly loaded arena opens on its menu.
    manager_ = manager;
    phase_ = Phase::Menu;
    waited_ = 0;
    target_.reset();
    bomb_.reset();
  }
  // Unscaled, so the waits go on even while the game's time is stopped.
  waited_ += Time::unscaledDeltaTime();
  switch (phase_) {
    case Phase::Menu:
      // Pressed until the match visibly begins: a press can land on something lying over
      // the start button (an open panel, a fade) and be lost.
      if (manager->GPCanvas && manager->GPCanvas->activeSelf()) {
        phase_ = Phase::Playing;
        // A full period already gone makes a novice choose a goal on its first steering call
        // instead of waiting one out.
        sinceSwitch_ = RB_AI::kSwitchPeriod;
        startedAt_ = -1;
      } else if (waited_ >= kMenuPause && UITest::Click("MenuCanvas/ArenaMenu/StartButton")) {
        // Sets the clock back to 1.5 s, so the next press comes 0.5 s later rather than after the
        // full 2 s. A click that fails leaves the clock alone and is tried again on the next
        // update.
        waited_ = kMenuPause - kRetryPause;
      }
      break;
    case Phase::Playing:
      if (manager->CurrentState != GameState::None) {
        ++matchesPlayed;
        int coins = SaveData::Instance ? SaveData::Instance->Coins : 0;
        // Seconds of play from the tops' release.
        double seconds = startedAt_ < 0 ? 0 : Time::time() - startedAt_;
        std::printf("match %d: %s knockouts=%d reward=%d coins=%d seconds=%.1f\n", matchesPlayed,
                    manager->CurrentState == GameState::GameWin ? "win" : "loss", manager->Pockets, manager->Reward,
                    coins, seconds);
        std::fflush(stdout);
        waited_ = 0;
        // Tried once per match, on the update that first sees the result; if the click fails, the
        // match is finished without doubling.
        if (doubleCoins && UITest::Click(kDoubleButton)) {
          phase_ = Phase::Doubling;
        } else {
          FinishMatch();
        }
      } else if (RB_Collision* player = PlayerTop(*manager)) {
        // Only the first update with AutoMove on sets the start; a top that loses and regains it
        // later does not restart the count.
        if (startedAt_ < 0 && player->AutoMove) startedAt_ = Time::time();
        Steer(*manager, *player);
      }
      break;
    case Phase::Doubling:
      // The bridge hides the button when the host's answer pays.
      if (!GameObject::Find(kDoubleButton) || waited_ >= kAnswerWait) {
        int coins = SaveData::Instance ? SaveData::Instance->Coins : 0;
        std::printf("match %d doubled: %s reward=%d coins=%d\n", matchesPlayed,
                    GameObject::Find(kDoubleButton) ? "no answer" : "paid", manager->Reward, coins);
        std::fflush(stdout);
        waited_ = 0;
        FinishMatch();
      }
      break;
    case Phase::Result:
      // Pushes the clock so far back that the button is not pressed again for this result; the
      // next arena's manager sets it to 0.
      if (waited_ >= kResultPause && UITest::Click("GameCanvas/GameComplete/Card/BackButton")) waited_ = -1e9f;
      break;
  }
}

void AutoPlayer::FinishMatch() {
  phase_ = Phase::Result;
  // Without a wanted number the matches go on until something else ends the run.
  if (matchesWanted && matchesPlayed >= *matchesWanted) Engine::Get().RequestQuit(0);
}

void AutoPlayer::Steer(RB_AIManager& manager, RB_Collision& player) {
  if (skill == Skill::Idle) return;
  if (skill == Skill::Competent) {
    Vector3 goal = CompetentGoal(manager, *player.transform());
    Swipe(*player.transform(), RB_AI::TurnTowards(*player.transform(), goal, Time::deltaTime()) * Vector3::forward());
    return;
  }
  RB_AI::Goal goal{&player, target_, randomTarget_, closestDist_};
  sinceSwitch_ += Time::deltaTime();
  if (sinceSwitch_ >= RB_AI::kSwitchPeriod) {
    sinceSwitch_ = 0;
    RB_AI::ClearOccupied();
    RB_AI::TossForGoal(goal);
  }
  // Must come before the swipe, which reads target_ without a check of its own.
  if (!RB_AI::KeepGoal(goal)) return;
  Swipe(*player.transform(),
        RB_AI::TurnTowards(*player.transform(), target_->position(), Time::deltaTime()) * Vector3::forward());
}

// Chooses a spot to drive at first, then adds the pushes away from pockets and the bomb to the
// unit direction towards it. With no rival left the spot is the table's middle.
Vector3 AutoPlayer::CompetentGoal(const RB_AIManager& manager, const Transform& player) {
  const Vector3 at = player.position();
  // The table's middle: where the pockets are centred.
  const Vector3 centre = RB_AIManager::Instance()->TablePocketMap().middle;
  // The nearest rival, approached from the middle's side.
  Vector3 goal = centre;
  float nearest = 1e9f;
  for (const Ref<RB_Collision>& top : manager.RB_AIs) {
    if (!top || top->transform() == &player) continue;
    Vector3 rival = top->transform()->position();
    float distance = Vector3::Distance(at, rival);
    if (distance >= nearest) continue;
    nearest = distance;
    Vector3 outward = rival - centre;
    outward.y = 0;
    // With the middle at x = 0, a rival at x = 8 and the player over 5 units from it, the goal is
    // x = 5.5, so driving on from there pushes the rival outwards. Closer than that, or with the
    // rival almost on the middle, where there is no outward direction, the goal is the rival
    // itself.
    goal = distance > 2 * kLineUp && outward.SqrMagnitude() > 1e-4f ? rival - outward.Normalized() * kLineUp : rival;
  }
  // Bend away from every pocket near the path ahead; the nearer, the harder.
  Vector3 toGoal = goal - at;
  toGoal.y = 0;
  // Practically at the goal there is no direction to normalise, so the pocket and bomb pushes are
  // left out as well.
  if (toGoal.SqrMagnitude() < 1e-6f) return goal;
  Vector3 heading = toGoal.Normalized() + RB_AI::AwayFromPockets(player, kLookAhead, kPocketClearance) * kSwerve;
  // Out from under an armed bomb.
  if (!bomb_) bomb_ = FindObjectOfType<ExplosionManager>();
  if (bomb_ && bomb_->Crosshair && bomb_->Crosshair->activeSelf()) {
    Vector3 from = at - bomb_->transform()->position();
    from.y = 0;
    float d = from.Magnitude();
    // The push grows from 0 at 6 units to nearly 2 right under the bomb; at 3 units it is 1, as
    // strong as the pull of the goal. Almost exactly underneath there is no direction to divide
    // out, so nothing is added.
    if (d < kBombClearance && d > 1e-3f) heading += from / d * (2 * (kBombClearance - d) / kBombClearance);
  }
  return at + heading;
}

void AutoPlayer::Swipe(const Transform& player, Vector3 ahead) {
  Vector3 now = player.forward();
  // For unit vectors this is a difference of under about 1.4 degrees, too small to swipe for.
  if (Vector3::Dot(ahead, now) > 0.9997f) return;
  SwipeFinger::SwipeTowards(ahead);
}
