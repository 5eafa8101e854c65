/*
 * Spends one stored Extra Time on a level and adds its seconds to the running clock and label.
 */
#include "kit/ExtraTime.h"

#include "kit/StoreCatalogue.h"
#include "kit/TMK_GameController.h"
#include "kit/TMK_StoreManager.h"
#include "platform/ui/Text.h"

bool ExtraTime::GiveStored(TMK_GameController& level) {
  // The timer test comes first, so a level without a clock returns before UseItem is called and
  // the bought item stays stored.
  if (!level.ActiveRecord().IsTimerEnabled() || !TMK_StoreManager::UseItem(StoreCatalogue::kExtraTime)) return false;
  level.LevelTime += kSeconds;
  if (level.Interface.TimerText)
    level.Interface.TimerText->text = TMK_GameController::FormatTime(level.LevelTime / 60, level.LevelTime % 60);
  return true;
}
