#pragma once
// The package's example caller: each public operation, bound to a button of the demo
// scene, calls one facade operation; while enabled it listens for finished rewarded videos.
#include "monetization/Pursewise.h"
#include "platform/engine/Behaviour.h"

class PWDemo : public Behaviour {
 public:
  static constexpr const char* kRewardLine = "Rewarded video call back Received. You can give your rewards here !";

  void OnEnable() override;
  void OnDisable() override;

  void ShowPrivacyConsent();
  void ShowBannerAd(int index);
  void HideBannerAd();
  void ShowInterstitialAd(int index);
  void ShowRewardedVideoAd(int index);
  void ShowNativeAd(int index);
  void HideNativeAd();
  void ShowPellamIconAd();
  void HidePellamIconAd();
  void ShowPellamInterstitialAd();
  void ShowHeyzapInterstitialAd();
  void ShowPellamNativeAd();
  void HidePellamNativeAd();
  // The engine has no build indices: the active scene is reloaded by its name.
  void ReloadScene();
  void RewardedVideoCompleted();

 private:
  Pursewise::HandlerId subscription_ = 0;
};
