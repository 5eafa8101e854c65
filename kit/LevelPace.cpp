/*
 * Works out the time scale afresh from the store, the level and the tutorials, so callers must
 * update their own state before calling Follow.
 */
#include "kit/LevelPace.h"

#include <algorithm>

#include "core/GameManager.h"
#include "kit/GameTutorial.h"
#include "kit/TMK_GameController.h"
#include "kit/TMK_StoreManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

float LevelPace::TimeScaleFor(const TMK_GameController* level) {
  float scale = 1;
  const TMK_StoreManager* store = TMK_StoreManager::Instance.get();
  if (store && store->IsOpen() && store->StopsTime()) scale = 0;
  // A level being left holds nothing: the next scene starts at full speed.
  if (level && !level->StartLoadNextScene) {
    // Each hold can only lower the scale, so the order of the tests does not matter: holds of 0.5
    // and 0.1 would give 0.1.
    if (level->IsHeld()) scale = std::min(scale, TMK_GameController::kBriefTimeScale);
    if (level->IsFrozen()) scale = std::min(scale, TMK_GameController::kEndedTimeScale);
  }
  for (const GameTutorial* tutorial : World::Get().FindObjectsOfType<GameTutorial>()) {
    if (tutorial->IsShowingStep()) scale = std::min(scale, tutorial->TimeScale);
  }
  return scale;
}

void LevelPace::Follow(const TMK_GameController* level) { Time::SetTimeScale(TimeScaleFor(level)); }

void LevelPace::Follow() {
  const TMK_GameControllerBase* registered = GameManager::Instance().GC.get();
  // The cast gives null when no controller is registered or it is of another type, and then only
  // the store and tutorials count.
  Follow(dynamic_cast<const TMK_GameController*>(registered));
}
