/*
 * Exercises the facade component as a scene-surviving singleton, its static list of reward
 * subscribers and its link to the consent component. The facade exists only once a component has
 * woken up on an object, so the tests create one before going through Instance(). Subscribers are
 * added and removed through static calls that return and take a handler id, and
 * RewardedVideoCompleteCallBack on the facade runs them. Both the instance and the list are
 * process-wide state, which an engine reset has to clear.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "monetization/PW_PrivacyConsent.h"
#include "monetization/Pursewise.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "tests/support/TestWorld.h"

namespace {

class PursewiseTest : public TestWorld {};

TEST_F(PursewiseTest, FirstFacadeToWakeUpStaysAndALaterOneIsDestroyedAtOnce) {
  // Registering only stores the builder; the objects come into being when the scene loads, so
  // Instance() is still null just after this. The creation order inside decides that Facade A
  // wins.
  SceneManager::Register("Ads", [] {
    GameObject::Create("Facade A")->AddComponent<Pursewise>();
    GameObject::Create("Facade B")->AddComponent<Pursewise>();
  });
  EXPECT_EQ(Pursewise::Instance(), nullptr);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Ads"));

  Pursewise* facade = Pursewise::Instance();
  ASSERT_NE(facade, nullptr);
  EXPECT_EQ(facade->gameObject()->name(), "Facade A");
  EXPECT_EQ(GameObject::Find("Facade B"), nullptr) << "destroyed immediately, not at the end of the frame";
  EXPECT_TRUE(facade->gameObject()->IsPersistent());
  // The scene adds only the facade, so the consent component must have been attached by the facade
  // itself, once and on the same object.
  ASSERT_TRUE(facade->_Privacy);
  EXPECT_EQ(facade->_Privacy->gameObject(), facade->gameObject());
  EXPECT_EQ(facade->gameObject()->GetComponents<PW_PrivacyConsent>().size(), 1u);

  SceneManager::Register("Other", [] {});
  SceneManager::LoadScene("Other");
  // LoadScene, unlike LoadSceneNow above, is given frames in which to take effect before the
  // facade is looked up again.
  RunFrames(2);
  EXPECT_EQ(Pursewise::Instance(), facade) << "survives scene loads";

  // A copy placed in a later scene removes itself too.
  Ref<Pursewise> copy = GameObject::Create("Facade C")->AddComponent<Pursewise>();
  EXPECT_FALSE(copy) << "its handle reads empty; the copy is gone";
  EXPECT_EQ(GameObject::Find("Facade C"), nullptr);
  EXPECT_EQ(Pursewise::Instance(), facade);
}

TEST_F(PursewiseTest, RewardedVideoIsAvailableForEveryIndex) {
  GameObject::Create("Facade")->AddComponent<Pursewise>();
  // The extremes show that the index is not used to look anything up: no value is out of range.
  for (int index : {INT_MIN, -1, 0, 1, 3, INT_MAX}) {
    EXPECT_TRUE(Pursewise::Instance()->IsRewardedVideoAvailable(index)) << index;
  }
}

TEST_F(PursewiseTest, AFreshStartForgetsTheFacadeAndItsSubscribers) {
  GameObject::Create("Facade")->AddComponent<Pursewise>();
  int ran = 0;
  Pursewise::AddOnRewardedVideoCompleted([&] { ++ran; });
  Engine::Get().Reset();
  EXPECT_EQ(Pursewise::Instance(), nullptr);
  // A new facade is needed to raise the event again. Had the reset kept the old handler, this
  // second facade would run it and ran would become 1.
  GameObject::Create("Facade")->AddComponent<Pursewise>();
  Pursewise::Instance()->RewardedVideoCompleteCallBack("AdMob");
  EXPECT_EQ(ran, 0);
}

TEST_F(PursewiseTest, CompletionRunsSubscribersInOrderAndRemovedOnesNoLonger) {
  GameObject::Create("Facade")->AddComponent<Pursewise>();
  Pursewise* facade = Pursewise::Instance();
  facade->RewardedVideoCompleteCallBack("AdMob");  // no subscriber: nothing happens

  std::vector<std::string> ran;
  auto first = Pursewise::AddOnRewardedVideoCompleted([&] { ran.push_back("first"); });
  auto second = Pursewise::AddOnRewardedVideoCompleted([&] { ran.push_back("second"); });
  facade->RewardedVideoCompleteCallBack("AdMob");
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));

  ran.clear();
  Pursewise::RemoveOnRewardedVideoCompleted(first);
  Pursewise::RemoveOnRewardedVideoCompleted(first);  // twice: harmless
  // The network name has no effect on who is called: handlers take no argument, and an empty name
  // still runs the remaining one.
  facade->RewardedVideoCompleteCallBack("");
  EXPECT_EQ(ran, (std::vector<std::string>{"second"}));

  ran.clear();
  Pursewise::RemoveOnRewardedVideoCompleted(second);
  facade->RewardedVideoCompleteCallBack("Vungle");
  EXPECT_TRUE(ran.empty());
}

// Handlers may change the list while it is being run. The raise works on the list as it was at the
// start, so a removal does not skip the next handler and an addition waits for the next raise.
TEST_F(PursewiseTest, RaisingReadsTheHandlerListOnce) {
  GameObject::Create("Facade")->AddComponent<Pursewise>();
  std::vector<std::string> ran;
  // Captured by reference because the id is known only after Add returns; by the time the handler
  // runs it holds the real value.
  Pursewise::HandlerId self = 0;
  self = Pursewise::AddOnRewardedVideoCompleted([&] {
    ran.push_back("self-removing");
    // The handler goes on using its captures after removing itself, so its closure has to outlive
    // the removal until the call returns.
    Pursewise::RemoveOnRewardedVideoCompleted(self);
    Pursewise::AddOnRewardedVideoCompleted([&] { ran.push_back("added during raise"); });
  });
  Pursewise::AddOnRewardedVideoCompleted([&] { ran.push_back("next"); });

  Pursewise::Instance()->RewardedVideoCompleteCallBack("");
  EXPECT_EQ(ran, (std::vector<std::string>{"self-removing", "next"}));
  ran.clear();
  Pursewise::Instance()->RewardedVideoCompleteCallBack("");
  EXPECT_EQ(ran, (std::vector<std::string>{"next", "added during raise"}));
}

// Eight threads each add and remove 500 handlers while the others do the same, then leave one
// behind. If two changes overwrote each other, a remaining handler could vanish and its slot would
// read 0 instead of 1.
TEST_F(PursewiseTest, SubscriptionFromManyThreadsLosesNoChange) {
  GameObject::Create("Facade")->AddComponent<Pursewise>();
  constexpr int kThreads = 8;
  constexpr int kRounds = 500;
  std::vector<int> kept(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &kept] {
      for (int i = 0; i < kRounds; ++i) {
        auto id = Pursewise::AddOnRewardedVideoCompleted([] {});
        Pursewise::RemoveOnRewardedVideoCompleted(id);
      }
      // Each thread leaves one handler behind that marks its own slot.
      Pursewise::AddOnRewardedVideoCompleted([t, &kept] { ++kept[t]; });
    });
  }
  for (std::thread& th : threads) th.join();
  // Raised after all threads have joined, so the handlers touch kept from this thread alone and
  // need no lock.
  Pursewise::Instance()->RewardedVideoCompleteCallBack("");
  EXPECT_EQ(kept, std::vector<int>(kThreads, 1));
}

TEST_F(PursewiseTest, ConsentDialogueHooksReachTheConsentComponentAndShowNothing) {
  GameObject::Create("Facade")->AddComponent<Pursewise>();
  const std::size_t objects = World::Get().Objects().size();
  Pursewise::Instance()->ShowConsentDialogue();
  Pursewise::Instance()->HideConsentDialogue();
  RunFrames(1);
  EXPECT_EQ(World::Get().Objects().size(), objects);
}

TEST_F(PursewiseTest, ConsentIsGivenExactlyWhenThePreferenceHoldsOne) {
  GameObject::Create("Facade")->AddComponent<Pursewise>();
  PW_PrivacyConsent* consent = Pursewise::Instance()->_Privacy.get();
  EXPECT_FALSE(consent->GetConsentGivenValue()) << "no stored answer";
  struct Case {
    int stored;
    bool given;
  };
  // Only a stored 1 counts as consent; other non-zero numbers do not. The same component sees each
  // change, so the preference is read on every call and not cached.
  for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    Preferences::SetInt("ConsentGiven", c.stored);
    EXPECT_EQ(consent->GetConsentGivenValue(), c.given) << c.stored;
  }
}

}  // namespace
