/*
 * Forwards button presses to the monetization facade and logs a line when a rewarded video
 * completes. The consent and advert methods go through OnFacade, which asks for the facade at
 * every press, so no pointer to it is kept here. The subscription runs from OnEnable to OnDisable;
 * the two must alternate, because subscription_ holds a single id.
 */
#include "monetization/PWDemo.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace {
// The demo's buttons exist only where the facade does; a missing one does nothing.
template <class Call>
void OnFacade(Call call) {
  if (Pursewise* facade = Pursewise::Instance()) call(*facade);
}
}  // namespace

void PWDemo::OnEnable() {
  // The callback captures a Ref instead of a bare this and tests it before the call, so an event
  // that finds the Ref empty does nothing.
  Ref<PWDemo> self = this;
  subscription_ = Pursewise::AddOnRewardedVideoCompleted([self] {
    if (self) self->RewardedVideoCompleted();
  });
}

void PWDemo::OnDisable() {
  // 0 stands for no subscription. Clearing the id after the removal makes a repeated OnDisable
  // skip it.
  if (subscription_ != 0) Pursewise::RemoveOnRewardedVideoCompleted(subscription_);
  subscription_ = 0;
}

void PWDemo::ShowPrivacyConsent() {
  OnFacade([](Pursewise& f) { f.ShowConsentDialogue(); });
}
void PWDemo::ShowBannerAd(int index) {
  OnFacade([index](Pursewise& f) { f.ShowBannerAd(index); });
}
void PWDemo::HideBannerAd() {
  OnFacade([](Pursewise& f) { f.HideBannerAd(); });
}
void PWDemo::ShowInterstitialAd(int index) {
  OnFacade([index](Pursewise& f) { f.ShowInterstitialAd(index); });
}
void PWDemo::ShowRewardedVideoAd(int index) {
  OnFacade([index](Pursewise& f) { f.ShowRewardedVideoAd(index); });
}
void PWDemo::ShowNativeAd(int index) {
  OnFacade([index](Pursewise& f) { f.ShowNativeAd(index); });
}
void PWDemo::HideNativeAd() {
  OnFacade([](Pursewise& f) { f.HideNativeAd(); });
}
void PWDemo::ShowPellamIconAd() {
  OnFacade([](Pursewise& f) { f.ShowPellamIconAd(); });
}
void PWDemo::HidePellamIconAd() {
  OnFacade([](Pursewise& f) { f.HidePellamIconAd(); });
}
void PWDemo::ShowPellamInterstitialAd() {
  OnFacade([](Pursewise& f) { f.ShowPellamInterstitialAd(); });
}
void PWDemo::ShowHeyzapInterstitialAd() {
  OnFacade([](Pursewise& f) { f.ShowHeyzapInterstitialAd(); });
}
void PWDemo::ShowPellamNativeAd() {
  OnFacade([](Pursewise& f) { f.ShowPellamNativeAd(); });
}
void PWDemo::HidePellamNativeAd() {
  OnFacade([](Pursewise& f) { f.HidePellamNativeAd(); });
}

void PWDemo::ReloadScene() { SceneManager::LoadScene(SceneManager::ActiveSceneName()); }

void PWDemo::RewardedVideoCompleted() { Log::Info(kRewardLine); }
