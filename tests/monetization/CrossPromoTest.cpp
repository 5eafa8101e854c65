/*
 * Checks the cross-promotion adverts, whose one working part is the interstitial's dismiss button:
 * a coroutine reveals it after a delay and slows game time almost to a stop. MakeInterstitial
 * builds the advert as parent, body and button, and the tests start the coroutine themselves. The
 * remaining operations are pinned as having no effect.
 */
#include <gtest/gtest.h>

#include "monetization/CrossPromoAds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "tests/support/TestWorld.h"

namespace {

class CrossPromoTest : public TestWorld {
 protected:
  // An advert object with the component on a child, as the advert's template has it.
  InterstitialAdFunctionality* MakeInterstitial(float delay) {
    GameObject* advert = GameObject::Create("Interstitial");
    GameObject* body = GameObject::Create("Body");
    // The component sits below the top object, so to survive a scene load it has to make the
    // parent persistent and not just its own object.
    body->transform()->SetParent(advert->transform());
    GameObject* dismiss = GameObject::Create("Dismiss");
    dismiss->transform()->SetParent(body->transform());
    // Hidden from the start, so that the coroutine's work can be seen.
    dismiss->SetActive(false);
    auto* ad = body->AddComponent<InterstitialAdFunctionality>().get();
    ad->dismissButton = dismiss;
    ad->dismissButtonDelay = delay;
    return ad;
  }
  void TearDown() override {
    // The time scale is global and dismissing does not restore it; left near zero, it would slow
    // the tests that follow.
    Time::SetTimeScale(1);
    TestWorld::TearDown();
  }
};

TEST_F(CrossPromoTest, TheDismissButtonAtDelayZeroComesNextFrameAndNearlyStopsTime) {
  InterstitialAdFunctionality* ad = MakeInterstitial(0);
  ad->StartCoroutine(ad->ActivateDismissButton());
  EXPECT_FALSE(ad->dismissButton->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Even a delay of zero waits for a frame: the button and the slowdown arrive here, not when the
  // coroutine starts.
  RunFrames(1);
  EXPECT_TRUE(ad->dismissButton->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.00001f);
  ad->DismissAd();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.00001f) << "dismissal does not restore time";
}

TEST_F(CrossPromoTest, TheDismissButtonWaitsItsDelayInGameTime) {
  InterstitialAdFunctionality* ad = MakeInterstitial(2);
  ad->StartCoroutine(ad->ActivateDismissButton());
  RunSeconds(1.9f);
  EXPECT_FALSE(ad->dismissButton->activeSelf());
  // 1.9 + 0.2 = 2.1 seconds, just past the delay of 2.
  RunSeconds(0.2f);
  EXPECT_TRUE(ad->dismissButton->activeSelf());
}

TEST_F(CrossPromoTest, TheWholeInterstitialSurvivesSceneLoads) {
  SceneManager::Register("A", [] {});
  SceneManager::Register("B", [] {});
  ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
  InterstitialAdFunctionality* ad = MakeInterstitial(1);
  // Unlike a plain pointer, the reference can be asked afterwards whether its component still
  // exists.
  Ref<InterstitialAdFunctionality> ref = ad;
  SceneManager::LoadScene("B");
  RunFrames(2);
  ASSERT_TRUE(ref);
  EXPECT_NE(GameObject::Find("Interstitial"), nullptr);
  EXPECT_TRUE(GameObject::Find("Interstitial")->IsPersistent());
}

TEST_F(CrossPromoTest, StoreLinksAndTheOtherOperationsDoNothing) {
  InterstitialAdFunctionality* ad = MakeInterstitial(1);
  auto* icon = GameObject::Create("Icon")->AddComponent<IconAdFunctionality>().get();
  auto* native = GameObject::Create("Native")->AddComponent<NativeAdFunctionality>().get();
  // Counted before the calls: even DestroyAd must leave the number of objects as it is.
  const std::size_t objects = World::Get().Objects().size();
  ad->ShowAd();
  ad->ShowAdBackground();
  ad->OpenStoreLink();
  ad->DismissAd();
  ad->DestroyAd();
  icon->OpenStoreLink();
  native->OpenStoreLink();
  RunFrames(2);
  EXPECT_EQ(World::Get().Objects().size(), objects);
  EXPECT_FALSE(ad->dismissButton->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
