/*
 * Marks the topmost object above the advert as persistent, or the advert itself when it has no
 * parent, and reveals a delayed dismiss button.
 */
#include "monetization/CrossPromoAds.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void InterstitialAdFunctionality::Awake() {
  Transform* parent = transform()->parent();
  DontDestroyOnLoad(parent ? parent->root()->gameObject() : gameObject());
}

Coroutine InterstitialAdFunctionality::ActivateDismissButton() {
  co_await WaitForSeconds{dismissButtonDelay};
  Time::SetTimeScale(kFrozenTimeScale);
  if (dismissButton) dismissButton->SetActive(true);
}
