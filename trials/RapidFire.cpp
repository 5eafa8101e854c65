/*
 * Shortens the firing period of a top's paintball gun and copies that period to a replacement top.
 */
#include "trials/RapidFire.h"

#include "arena/PaintballGun.h"
#include "kit/StoreCatalogue.h"
#include "kit/TMK_StoreManager.h"
#include "platform/engine/GameObject.h"

namespace {
PaintballGun* GunOf(GameObject* top) { return top ? top->GetComponentInChildren<PaintballGun>() : nullptr; }
}  // namespace

bool RapidFire::GiveStored(GameObject* top) {
  PaintballGun* gun = GunOf(top);
  if (!gun || !TMK_StoreManager::UseItem(StoreCatalogue::kBullets)) return false;
  // Worked out from the usual period, not the current one, so using another does not double the
  // rate again.
  gun->firePeriod = PaintballGun::kFirePeriod / kFactor;
  return true;
}

void RapidFire::CarryOver(GameObject* fallen, GameObject* fresh) {
  const PaintballGun* old = GunOf(fallen);
  const float period = old ? old->firePeriod : PaintballGun::kFirePeriod;
  if (PaintballGun* gun = GunOf(fresh)) gun->firePeriod = period;
}
