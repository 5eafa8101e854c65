/*
 * Drives the whole game from Update, once a frame: it notices a new or reloaded scene, then hands
 * over to the menu steps or to the play steps. Both press buttons through Press and share the
 * timer waited_, which spaces the presses out. During play the open panels come first, then a
 * decided result, and only after those the steering. SteeringGoal picks a point on the table and
 * SteerTowards turns it into a swipe when the top is not already heading there.
 */
#include "trials/KitAutoPlayer.h"

#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "kit/TMK_GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/ui/UITest.h"
#include "trials/KitObjectives.h"
#include "trials/SurvivalWaves.h"

namespace {

const std::string kGame = "GamePlayCanvas/";

bool Shown(const std::string& path) { return GameObject::Find(path) != nullptr; }

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Distance from p to the segment a-b, on the table plane.
float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = Flat(b - a), ap = Flat(p - a);
  // t is where p falls along the segment, 0 at a and 1 at b. Clamping it measures to the nearer
  // end when p lies beyond one, and the small floor avoids dividing by zero when a and b coincide.
  float t = Mathf::Clamp01(Vector3::Dot(ap, ab) / std::fmax(1e-6f, Vector3::Dot(ab, ab)));
  return Flat(p - (a + ab * t)).Magnitude();
}

struct Table {
  float radius = 16;
  std::vector<Vector3> holes;
};

// Reads the level's own objects at every call. The default radius stands when there is no level
// object or no cylinder on its table, and only direct children whose names start with HolePocket
// count as holes.
Table ReadTable(TMK_GameController& controller) {
  Table table;
  GameObject* level = controller.ActiveRecord().LevelObject.get();
  if (!level) return table;
  if (Transform* top = level->transform()->Find("Table")) {
    if (auto* shape = top->gameObject()->GetComponent<CylinderCollider>()) table.radius = shape->radius();
  }
  for (Transform* child : level->transform()->children()) {
    if (child->gameObject()->name().starts_with("HolePocket")) table.holes.push_back(child->position());
  }
  return table;
}

}  // namespace

KitAutoPlayer* KitAutoPlayer::Create(bool survival, std::optional<int> results) {
  GameObject* go = GameObject::Create("KitAutoPlayer");
  DontDestroyOnLoad(go);
  KitAutoPlayer* player = go->AddComponent<KitAutoPlayer>();
  player->survival = survival;
  // Without a number it plays on and never asks the engine to quit.
  player->resultsWanted = results;
  return player;
}

// The first press in a scene waits a full second. It leaves waited_ at 0.5, so the next can follow
// half a second later. Returns false while waiting or when the object is not found.
bool KitAutoPlayer::Press(const std::string& path) {
  if (waited_ < kScreenPause || !Shown(path)) return false;
  // Pressed again a moment later if the press was lost (a fade or a panel over it).
  waited_ = kScreenPause * 0.5f;
  return UITest::Click(path);
}

void KitAutoPlayer::Update() {
  const std::string& scene = SceneManager::ActiveSceneName();
  // Retry and next level reload the scene it is in: the level's controller is gone.
  const bool reloaded = hadController_ && !controller_;
  // hadController_ separates a controller that has gone from one not found yet; without it, a
  // scene still starting up would look reloaded on every frame and the timer would never get
  // going.
  if (scene != scene_ || reloaded) {
    scene_ = scene;
    waited_ = 0;
    reported_ = false;
    controller_.reset();
    hadController_ = false;
    sceneStarted_ = Time::time();
  }
  // Unscaled time lets the presses go on when the game's time scale is zero.
  waited_ += Time::unscaledDeltaTime();
  if (scene == ToString(Scenes::GamePlay)) {
    if (!controller_) {
      GameObject* go = GameObject::FindWithTag("GameController");
      controller_ = go ? go->GetComponent<TMK_GameController>() : nullptr;
      hadController_ = static_cast<bool>(controller_);
    }
    if (controller_) OnGamePlay(*controller_);
  } else {
    OnMenus(scene);
  }
}

void KitAutoPlayer::OnMenus(const std::string& scene) {
  if (scene == ToString(Scenes::MainMenu)) {
    Press(survival ? "MenuCanvas/MainMenu/SurvivalButton" : "MenuCanvas/MainMenu/PlayButton");
  } else if (scene == ToString(Scenes::LevelSelection)) {
    // The highest level open to the player.
    int level = SaveData::Instance ? SaveData::Instance->Level : 1;
    // A save at level 12 with 10 playable levels gives 10. The lower bound is applied last, so the
    // result is at least 1 even when no level is playable.
    level = std::max(1, std::min(level, TMKSettings::GetPlayableLevels()));
    // Takes two presses: the first chooses the level, and once the game manager reports it as
    // current, the next one moves on.
    if (GameManager::Instance().CurrentLevel != level) {
      Press("LevelCanvas/LevelSelection/LevelsPanel/Level" + std::to_string(level));
    } else {
      Press("LevelCanvas/LevelSelection/NextButton");
    }
  } else if (scene == ToString(Scenes::PlayerSelection)) {
    Press("PlayerCanvas/PlayerSelection/PlayButton");
  }
}

void KitAutoPlayer::OnGamePlay(TMK_GameController& controller) {
  if (Shown(kGame + "LevelBrief")) {
    Press(kGame + "LevelBrief/Card/CloseBriefButton");
    return;
  }
  for (int i = 1; i <= 3; ++i) {
    const std::string instruction = kGame + "TutorialPanel/Instruction" + std::to_string(i);
    if (Shown(instruction)) {
      Press(instruction + "/OkButton");
      return;
    }
  }
  const bool resultShown =
      Shown(kGame + "LevelComplete") || Shown(kGame + "LevelFailed") || Shown(kGame + "GameComplete");
  if (controller.IsDecided()) {
    // The result can be decided before its panel is up; until then there is nothing to press and
    // no more steering.
    if (!resultShown) return;
    // Reports once per loaded scene, as reported_ is cleared only by a scene change or reload. The
    // timer restarts here so that the pause counts from the panel's appearance.
    if (!reported_) {
      reported_ = true;
      waited_ = 0;
      Report(controller);
      if (resultsWanted && resultsSeen >= *resultsWanted) {
        Engine::Get().RequestQuit(0);
        return;
      }
    }
    // A press leaves waited_ at 0.5, so on this screen a lost press is repeated after one more
    // second, not half of one.
    if (waited_ < kResultPause) return;
    if (Shown(kGame + "LevelComplete")) {
      Press(kGame + "LevelComplete/Card/NextButton");
    } else if (Shown(kGame + "GameComplete")) {
      Press(kGame + "GameComplete/Card/MenuButton");
    } else {
      Press(kGame + "LevelFailed/Card/RetryButton");
    }
    return;
  }
  GameObject* player = controller.MainPlayer.get();
  if (!player || !player->activeInHierarchy()) return;
  SteerTowards(*player->transform(), SteeringGoal(controller, *player->transform()));
}

// Counts the result before the caller compares it with the wanted number, so a limit of 3 quits
// right after the third line. A win prints reason -1 and a loss prints reward 0.
void KitAutoPlayer::Report(TMK_GameController& controller) {
  ++resultsSeen;
  const SaveData* record = SaveData::Instance.get();
  const std::string level = controller.IsSurvivalMode() ? "survival" : std::to_string(controller.currentLevel);
  std::printf("level %s: %s reason=%d reward=%d coins=%d unlocked=%d left=%d\n", level.c_str(),
              controller.IsWon() ? "won" : "lost", controller.IsWon() ? -1 : controller.LossReason(),
              controller.IsWon() ? controller.PaidReward() : 0, record ? record->Coins : 0, record ? record->Level : 0,
              controller.LevelTime);
  std::fflush(stdout);
  Log::Info("Autoplay: " + level + " took " + std::to_string(static_cast<int>(Time::time() - sceneStarted_)) + " s");
}

// Chooses a goal by the kind of objective, then corrects it: round a hole, inside the rim, and
// last the escapes, which override everything before them. Distances from the table's centre are
// plain magnitudes, so the table is taken to be centred on the origin. With no objective to aim
// at, the goal is 3 units straight ahead.
Vector3 KitAutoPlayer::SteeringGoal(TMK_GameController& controller, const Transform& player) {
  const Table table = ReadTable(controller);
  const Vector3 at = Flat(player.position());
  Vector3 goal = at + Flat(player.forward()) * 3;
  KitObjective* objective = KitObjective::Current(controller);
  Transform* aim = objective ? objective->Aim() : nullptr;
  auto* knock = dynamic_cast<KnockOutObjective*>(objective);
  auto* ball = dynamic_cast<BallObjective*>(objective);
  auto* waves = dynamic_cast<SurvivalWaves*>(objective);
  if (auto* survive = dynamic_cast<SurviveObjective*>(objective)) {
    // Circle the table, turning away when the bomb comes near.
    Vector3 around = Quaternion::Euler(0, 35, 0) * (at.Magnitude() > 0.5f ? at.Normalized() : Vector3::forward());
    // The point lies 35 degrees further round than the player, so it moves on as the player
    // follows it. With a radius of 16 the circle is 7.2 wide from the centre. Near the middle the
    // player's own direction means little, so forward stands in for it.
    goal = around * (table.radius * 0.45f);
    if (Transform* bomb = survive->Aim(); bomb && Flat(bomb->position() - at).Magnitude() < 7) {
      goal = at + Flat(at - bomb->position()).Normalized() * 6;
    }
  } else if (aim && (knock || ball || waves)) {
    // Line up behind the piece, on the far side from the hole it should go into.
    const Vector3 piece = Flat(aim->position());
    Vector3 hole = piece.Normalized() * (table.radius + 1);  // the edge, when there are no holes
    float best = 1e9f;
    for (const Vector3& h : table.holes) {
      float d = Flat(h - piece).Magnitude();
      if (d < best) best = d, hole = Flat(h);
    }
    // A ball must not be pushed over the edge: only into a hole.
    const Vector3 line = Flat(hole - piece).Normalized();
    // With the piece at x = 4 and the hole at x = 10, the waiting point is x = 2.2, from where a
    // straight drive pushes the piece at the hole.
    const Vector3 behind = piece - line * 1.8f;
    const Vector3 toPiece = Flat(piece - at);
    // 0.93 is the cosine of about 21.6 degrees: within that angle of the line the top drives at
    // the piece. It also does so within 1.2 units, where circling back would gain nothing.
    const bool lined = Vector3::Dot(toPiece.Normalized(), line) > 0.93f;
    goal = lined || toPiece.Magnitude() < 1.2f ? piece : behind;
  } else if (aim) {
    goal = Flat(aim->position());
  }
  // Round any hole on the way, a top's width clear of it.
  for (const Vector3& h : table.holes) {
    const Vector3 hole = Flat(h);
    // A hole at the goal itself is no obstacle and must not push the goal aside.
    if (Flat(hole - goal).Magnitude() < 0.5f) continue;
    if (SegmentDistance(hole, at, goal) < 2.2f && Flat(hole - at).Magnitude() < Flat(goal - at).Magnitude()) {
      Vector3 side = Vector3::Cross(Vector3::up(), Flat(goal - at)).Normalized();
      // Passes on the side of the hole where the player already is, so the detour does not cross
      // it. Only the first hole found in the way is handled; the next frame starts afresh.
      if (Vector3::Dot(side, at - hole) < 0) side = -side;
      goal = hole + side * 3.0f;
      break;
    }
  }
  // Stay well inside the rim.
  const float reach = table.radius - 2.5f;
  if (goal.Magnitude() > reach) goal = goal.Normalized() * reach;
  // Too close to a hole or the edge: get away first.
  for (const Vector3& h : table.holes) {
    const Vector3 away = Flat(at - h);
    // Closer than 2.6 to a hole's centre, the objective is dropped and the goal is 4 units
    // directly away.
    if (away.Magnitude() < 2.6f) return at + away.Normalized() * 4;
  }
  // With a radius of 16 this starts beyond 14, while goals are held to 13.5, so steering at a goal
  // near the rim does not set it off by itself.
  if (at.Magnitude() > table.radius - 2.0f) return Vector3::zero();
  return goal;
}

void KitAutoPlayer::SteerTowards(const Transform& player, Vector3 goal) {
  Vector3 ahead = Flat(goal - player.position());
  if (ahead.SqrMagnitude() < 1e-6f) return;
  ahead = ahead.Normalized();
  // Both directions have length one, so the product is the cosine of the angle between them. Above
  // the tolerance no swipe is made, which avoids constant small corrections.
  if (Vector3::Dot(ahead, Flat(player.forward()).Normalized()) > kTurnTolerance) return;
  SwipeFinger::SwipeTowards(ahead);
}
