/*
 * Records the current run and replays the stored best against it on one clock, elapsed_. Update
 * calls Begin once, when the top is first active, then Record on each frame, then PlaceGhost,
 * which asks best_ for its pose at the same elapsed time. Nothing resets begun_ or kept_, so one
 * component covers one attempt.
 */
#include "trials/KitGhost.h"

#include <cmath>
#include <cstdio>

#include "kit/TMK_GameController.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Preferences.h"
#include "platform/device/RunReplay.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

bool KitGhost::Shown() { return Preferences::GetInt(kShownKey, 1) != 0; }

void KitGhost::SetShown(bool shown) { Preferences::SetInt(kShownKey, shown ? 1 : 0); }

void KitGhost::Begin(TMK_GameController& controller) {
  begun_ = true;
  level_ = controller.currentLevel;
  best_ = GhostRun::Load(level_);
  run_.gameVersion = DeviceInfo::ApplicationVersion();
}

void KitGhost::Record(TMK_GameController& controller, GameObject* top) {
  if (!controller.IsDecided()) {
    elapsed_ += Time::deltaTime();
    if (top && top->activeInHierarchy() && elapsed_ >= nextSample_) {
      const Vector3 at = top->transform()->position();
      const Vector3 ahead = top->transform()->forward();
      // atan2 with x first gives 0 along +z and 90 along +x, the heading PlaceGhost turns the
      // ghost by.
      run_.path.push_back({elapsed_, at.x, at.z, std::atan2(ahead.x, ahead.z) * Mathf::Rad2Deg});
      // Counted from this sample, not from a fixed grid: one taken at 0.116 s puts the next at
      // 0.216 s or later.
      nextSample_ = elapsed_ + GhostRun::kSampleSeconds;
    }
  }
  // Runs after the decision too, so the objective that wins the level gets its time. Several
  // finished in one frame are each recorded.
  for (; objectivesSeen_ < controller.CompletedObjectives; ++objectivesSeen_) {
    run_.objectiveTimes.push_back(elapsed_);
    const auto index = static_cast<std::size_t>(objectivesSeen_);
    if (best_ && index < best_->objectiveTimes.size()) ShowSplit(elapsed_ - best_->objectiveTimes[index]);
  }
  if (!controller.IsWon() || kept_) return;
  // Set before the comparison, so a win is judged once even if it is not stored. A tie keeps the
  // older best.
  kept_ = true;
  run_.seconds = elapsed_;
  if (best_ && best_->seconds <= elapsed_) return;
  if (run_.Store(level_)) RunReplay::CopyTo(GhostRun::ReplayPathFor(level_));
}

void KitGhost::ShowSplit(float behind) {
  splitLeft_ = kSplitSeconds;
  if (!Split) return;
  char text[32];
  std::snprintf(text, sizeof text, "%+.1f s", behind);
  Split->text = text;
  Split->color = behind <= 0 ? Color{0.45f, 0.95f, 0.45f, 1} : Color{1, 0.5f, 0.45f, 1};
}

void KitGhost::PlaceGhost(TMK_GameController& controller, GameObject* top) {
  const bool show = best_ && Shown() && !controller.IsDecided() && top && top->activeInHierarchy();
  if (Ghost && Ghost->activeSelf() != show) Ghost->SetActive(show);
  if (!show || !Ghost) return;
  const GhostRun::Pose pose = best_->At(elapsed_);
  // The path holds no height, so the ghost borrows the player's.
  Ghost->transform()->SetPosition({pose.x, top->transform()->position().y, pose.z});
  Ghost->transform()->SetRotation(Quaternion::Euler(0, pose.heading, 0));
}

void KitGhost::Update() {
  TMK_GameController* controller = Controller.get();
  GameObject* top = controller ? controller->MainPlayer.get() : nullptr;
  if (!controller || controller->IsSurvivalMode()) {
    if (Ghost && Ghost->activeSelf()) Ghost->SetActive(false);
    return;
  }
  if (!begun_ && top && top->activeInHierarchy()) Begin(*controller);
  if (begun_) Record(*controller, top);
  PlaceGhost(*controller, top);
  splitLeft_ -= Time::unscaledDeltaTime();
  if (Split && Split->gameObject()->activeSelf() != (splitLeft_ > 0)) Split->gameObject()->SetActive(splitLeft_ > 0);
}
