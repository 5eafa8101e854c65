#pragma once
// The advert facade: one persistent object that the game asks about rewarded videos and
// consent. The adverts a player sees go through the host bridge: its advert operations do
// nothing and its availability answer is always yes. Initialising it adds the analytics
// adapter and one adapter per network to its object; the rewarded dispatch asks those.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "monetization/RewardedAdSequence.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ProcessReset.h"

class PW_AdColony;
class PW_AdMob;
class PW_GameAnalytics;
class PW_PrivacyConsent;
class PW_VantorAds;
class PW_Vungle;

class Pursewise : public Behaviour {
 public:
  using OnRewardedVideoComplete = std::function<void()>;
  // Names one subscription, for removing it again.
  using HandlerId = std::uint64_t;

  static Pursewise* Instance() { return instance.get(); }

  void Awake() override;

  bool IsRewardedVideoAvailable(int Index) const;
  // Raises OnRewardedVideoCompleted; the network name is not used.
  void RewardedVideoCompleteCallBack(const std::string& adNetwork);
  void ShowConsentDialogue();
  void HideConsentDialogue();

  // OnRewardedVideoCompleted: handlers run in subscription order. Adding and removing are
  // safe from any thread.
  static HandlerId AddOnRewardedVideoCompleted(OnRewardedVideoComplete handler);
  static void RemoveOnRewardedVideoCompleted(HandlerId id);

  // One alternation flag of a sequence index.
  struct InvertSequence {
    std::int32_t SeqIndex = 0;
    bool Invert = false;
    InvertSequence(std::int32_t index, bool state) : SeqIndex(index), Invert(state) {}
  };

  bool IsInitialized() const { return Initialized; }
  // Analytics first, then the networks. A second call adds another set of adapters; the
  // fields point at the newest.
  void InitializePW(bool consentAvailable);
  void InitializeAnalytics();
  void InitializeAdNetworks(bool consentAvailable);

  void ShowBannerAd(int /*Index*/) {}
  void HideBannerAd() {}
  void ShowInterstitialAd(int /*Index*/) {}
  void ShowRewardedVideoAd(int /*Index*/) {}
  void ShowNativeAd(int /*Index*/) {}
  void HideNativeAd() {}
  void ShowPellamIconAd() {}
  void HidePellamIconAd() {}
  void ShowPellamNativeAd() {}
  void HidePellamNativeAd() {}
  bool ShowPellamInterstitialAd() { return true; }
  bool ShowHeyzapInterstitialAd() { return false; }

  // By network value; values without an entry (negative ones included) answer false, and so
  // does every network before initialisation.
  bool CheckRewardedVideoAdAvailability(RewardedAdSequence::AdvertType network) const;
  // True once a show has been started; the reward arrives later through the completion event.
  bool DisplayRewardedVideoAd(RewardedAdSequence::AdvertType network);
  // Flips the flag at list position `index` and answers its previous value; a position
  // outside the list throws std::out_of_range.
  static bool AlternateSequence(int index, std::vector<InvertSequence>& SequenceIdentifer);

  void SceneLoadedEvent(const std::string& currentScene);
  void SceneLoadedEvent(const std::string& currentScene, int levelIndex);
  void LevelCompletedEvent(int levelIndex);
  void LevelFailedEvent(int levelIndex);
  void PellamIconShownEvent(const std::string& name, const std::string& platform);
  void PellamInterstitialShownEvent(const std::string& name, const std::string& platform);
  void PellamNativeAdShownEvent(const std::string& name, const std::string& platform);
  void PellamIconClickedEvent(const std::string& name, const std::string& platform);
  void PellamInterstitialClickeEvent(const std::string& name, const std::string& platform);
  void PellamNativeAdClickeEvent(const std::string& name, const std::string& platform);

  Ref<PW_GameAnalytics> _GameAnalytics;
  Ref<PW_AdMob> _AdMob;
  Ref<PW_AdColony> _AdColony;
  Ref<PW_VantorAds> _VantorAds;
  Ref<PW_Vungle> _Vungle;
  bool Initialized = false;
  std::vector<InvertSequence> BannerInvert, InterstitialInvert, RewardedVideoInvert, NativeAdInvert;
  Ref<PW_PrivacyConsent> _Privacy;

  // The package's log lines: "Pursewise: " + message at information level, written only
  // while the settings' log switch is on. The three are one gate.
  static void ShowMessage(const std::string& message);
  static void ShowWarning(const std::string& message);
  static void ShowError(const std::string& message);

 private:
  struct Handler {
    HandlerId id;
    OnRewardedVideoComplete run;
  };
  using HandlerList = std::vector<Handler>;
  // Replaces the handler list with edit(old list) in one compare-and-swap.
  template <class Edit>
  static void ReplaceHandlers(Edit edit);

  static inline Ref<Pursewise> instance;
  static inline std::atomic<std::shared_ptr<const HandlerList>> handlers{std::make_shared<const HandlerList>()};
  static inline std::atomic<HandlerId> nextHandlerId{1};
  // A fresh process has no facade and no subscribers.
  static inline const ProcessReset forget_{[] {
    instance.reset();
    handlers.store(std::make_shared<const HandlerList>());
  }};
};
