#include "arena/AutoPlayer.h"

#include <cstdio>

#include "arena/RB_AI.h"
#include "arena/RB_AIManager.h"
#include "arena/RB_Player.h"
#include "core/SaveData.h"
#include "platform/device/Input.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/UITest.h"

AutoPlayer* AutoPlayer::Create(std::optional<int> matches) {
  GameObject* go = GameObject::Create("AutoPlayer");
  DontDestroyOnLoad(go);
  auto* player = go->AddComponent<AutoPlayer>();
  player->matchesWanted = matches;
  return player;
}

RB_Collision* AutoPlayer::PlayerTop(const RB_AIManager& manager) const {
  for (const Ref<RB_Collision>& top : manager.RB_AIs) {
    if (top && dynamic_cast<RB_Player*>(top.get())) return top.get();
  }
  return nullptr;
}

void AutoPlayer::ReleaseFinger() {
  if (fingerDown_) Input::InjectPointer({PointerEvent::Up, kPointer, fingerStart_});
  fingerDown_ = false;
}

void AutoPlayer::Update() {
  RB_AIManager* manager = RB_AIManager::Instance();
  if (!manager) return;
  if (manager_.get() != manager) {
    // A freshly loaded arena opens on its menu.
    manager_ = manager;
    phase_ = Phase::Menu;
    waited_ = 0;
    fingerDown_ = false;
    target_.reset();
  }
  waited_ += Time::unscaledDeltaTime();
  switch (phase_) {
    case Phase::Menu:
      // Pressed until the match visibly begins: a press can land on something lying over
      // the start button (an open panel, a fade) and be lost.
      if (manager->GPCanvas && manager->GPCanvas->activeSelf()) {
        phase_ = Phase::Playing;
        sinceSwitch_ = RB_AI::kSwitchPeriod;
        startedAt_ = Time::time();
      } else if (waited_ >= kMenuPause && UITest::Click("MenuCanvas/ArenaMenu/StartButton")) {
        waited_ = kMenuPause - kRetryPause;
      }
      break;
    case Phase::Playing:
      if (manager->CurrentState != GameState::None) {
        ReleaseFinger();
        ++matchesPlayed;
        int coins = SaveData::Instance ? SaveData::Instance->Coins : 0;
        std::printf("match %d: %s knockouts=%d reward=%d coins=%d\n", matchesPlayed,
                    manager->CurrentState == GameState::GameWin ? "win" : "loss", manager->Pockets, manager->Reward, coins);
        std::fflush(stdout);
        Log::Info("Autoplay: match " + std::to_string(matchesPlayed) + " took " +
                  std::to_string(static_cast<int>(Time::time() - startedAt_)) + " s");
        phase_ = Phase::Result;
        waited_ = 0;
        if (matchesWanted && matchesPlayed >= *matchesWanted) Engine::Get().RequestQuit(0);
      } else if (RB_Collision* player = PlayerTop(*manager)) {
        Steer(*manager, *player);
      }
      break;
    case Phase::Result:
      if (waited_ >= kResultPause && UITest::Click("GameCanvas/GameComplete/Card/BackButton")) waited_ = -1e9f;
      break;
  }
}

void AutoPlayer::Steer(RB_AIManager& manager, RB_Collision& player) {
  (void)manager;
  RB_AI::Goal goal{&player, target_, randomTarget_, closestDist_};
  sinceSwitch_ += Time::deltaTime();
  if (sinceSwitch_ >= RB_AI::kSwitchPeriod) {
    sinceSwitch_ = 0;
    RB_AI::ClearOccupied();
    RB_AI::TossForGoal(goal);
  }
  if (!RB_AI::KeepGoal(goal)) return;
  Quaternion heading = RB_AI::TurnTowards(*player.transform(), target_->position(), Time::deltaTime());
  Vector3 ahead = heading * Vector3::forward();
  Vector3 now = player.transform()->forward();
  if (Vector3::Dot(ahead, now) > 0.9997f) return;
  // A fresh swipe from the middle of the screen for each turn: the touch panel measures the
  // drag from where it began. Screen up is the table's forward (+z); screen y grows downwards.
  ReleaseFinger();
  Vector2 middle = Input::ScreenSize() * 0.5f;
  Vector2 towards(ahead.x, -ahead.z);
  fingerStart_ = middle + towards * kDragStart;
  Input::InjectPointer({PointerEvent::Down, kPointer, middle});
  Input::InjectPointer({PointerEvent::Move, kPointer, fingerStart_});
  Input::InjectPointer({PointerEvent::Move, kPointer, middle + towards * kDragReach});
  fingerDown_ = true;
}
