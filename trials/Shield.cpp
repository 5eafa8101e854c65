/*
 * Spends a stored shield and puts the fresh top in the fallen one's place.
 */
#include "trials/Shield.h"

#include "kit/StoreCatalogue.h"
#include "kit/TMK_GameController.h"
#include "kit/TMK_StoreManager.h"
#include "trials/RapidFire.h"

bool Shield::TakeFall() { return TMK_StoreManager::UseItem(StoreCatalogue::kShield); }

void Shield::Replace(TMK_GameController& level, std::size_t index, GameObject* fresh) {
  if (index >= level.Players.size()) return;
  // Must come before the slot is overwritten, while it still holds the fallen top.
  RapidFire::CarryOver(level.Players[index].PlayerObject.get(), fresh);
  level.Players[index].PlayerObject = fresh;
  level.MainPlayer = fresh;
}
