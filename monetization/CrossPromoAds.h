#pragma once
// The maker's own cross-promotion adverts: what one promoted game is, and the small
// components on the three advert kinds' objects. Their store links and dismissal do
// nothing in this build; what works is the interstitial's persistence and its delayed
// dismiss button.
#include <string>

#include "platform/engine/Behaviour.h"

class Animator;

struct AdLink {
  std::string link, storeLink, adType, advertisedAppName;
};

class InterstitialAdFunctionality : public Behaviour {
 public:
  Ref<Animator> adAnim;
  Ref<GameObject> dismissButton;
  float dismissButtonDelay = 0;

  // The whole advert (this object's parent) lives until the process ends.
  void Awake() override;
  void ShowAd() {}
  void DismissAd() {}
  void DestroyAd() {}
  void ShowAdBackground() {}
  void OpenStoreLink() {}
  // After the delay in game time, nearly stops time and shows the dismiss button.
  Coroutine ActivateDismissButton();

  static constexpr float kFrozenTimeScale = 0.00001f;
};

class IconAdFunctionality : public Behaviour {
 public:
  void OpenStoreLink() {}
};

class NativeAdFunctionality : public Behaviour {
 public:
  void OpenStoreLink() {}
};
