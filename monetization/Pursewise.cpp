/*
 * Routes the game's calls to the adapters on one persistent object and tells subscribers when a
 * rewarded video has been watched. Awake claims the single instance and adds the consent
 * component; InitializePW later adds the analytics and network adapters, and until then the
 * analytics events are dropped. A rewarded show goes out through DisplayRewardedVideoAd, and its
 * completion comes back from the adapter through RewardedVideoCompleteCallBack. The subscribers
 * sit in a constant list that is replaced whole, so running them needs no lock held.
 */
#include "monetization/Pursewise.h"

#include <algorithm>
#include <stdexcept>

#include "monetization/PWSettings.h"
#include "monetization/PW_AdColony.h"
#include "monetization/PW_AdMob.h"
#include "monetization/PW_GameAnalytics.h"
#include "monetization/PW_PrivacyConsent.h"
#include "monetization/PW_VantorAds.h"
#include "monetization/PW_Vungle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingletonCopy.h"

void Pursewise::Awake() {
  // A copy that is turned down stops here, so it neither asks to persist nor gets a consent
  // component.
  if (!KeepFirstCopy(instance, this)) return;
  DontDestroyOnLoad(gameObject());
  _Privacy = gameObject()->AddComponent<PW_PrivacyConsent>();
  _Privacy->InitializeConsent();
}

void Pursewise::InitializePW(bool consentAvailable) {
  // Set before the adapters exist, so IsInitialized already answers true while the two steps below
  // run.
  Initialized = true;
  InitializeAnalytics();
  InitializeAdNetworks(consentAvailable);
}

void Pursewise::InitializeAnalytics() {
  ShowMessage("Initializing Analytics!");
  _GameAnalytics = gameObject()->AddComponent<PW_GameAnalytics>();
  _GameAnalytics->InititalizeAnalytics();
}

// A store without a record in the settings gives the network empty identifiers.
void Pursewise::InitializeAdNetworks(bool consentAvailable) {
  ShowMessage("Initializing Ad Networks!");
  GameObject* go = gameObject();
  _AdMob = go->AddComponent<PW_AdMob>();
  _AdMob->InitializeNetwork(PWSettings::FetchAdMobIDs().value_or(AdMobIDs()), consentAvailable);
  _AdColony = go->AddComponent<PW_AdColony>();
  _AdColony->InitializeNetwork(PWSettings::FetchAdColonyIDs().value_or(AdColonyIDs()), consentAvailable);
  _VantorAds = go->AddComponent<PW_VantorAds>();
  _VantorAds->InitializeNetwork(PWSettings::FetchVantorAdsIDs().value_or(VantorAdsIDs()), consentAvailable);
  // The field must be set before InitializeNetwork: PW_Vungle acts on an event only if _Vungle
  // points at it, so an event raised during set-up would otherwise be ignored.
  _Vungle = go->AddComponent<PW_Vungle>();
  _Vungle->InitializeNetwork(PWSettings::FetchVungleIDs().value_or(VungleIDs()), consentAvailable);
}

bool Pursewise::CheckRewardedVideoAdAvailability(RewardedAdSequence::AdvertType network) const {
  using AT = RewardedAdSequence::AdvertType;
  switch (network) {
    case AT::ADMOBREWARDEDVIDEO:
      return _AdMob && _AdMob->CheckRewardedVideoAdAvailability();
    // Shares the next label's answer: value 3 is judged by the VantorAds adapter's rewarded
    // placement.
    case AT::FACEBOOKREWARDEDVIDEO:
    case AT::VANTORADSREWARDEDVIDEO:
      return _VantorAds && _VantorAds->CheckRewardedVideoAdAvailability();
    case AT::VUNGLEREWARDEDVIDEO:
      return _Vungle && _Vungle->CheckRewardedVideoAdAvailability();
    default:
      return false;
  }
}

bool Pursewise::DisplayRewardedVideoAd(RewardedAdSequence::AdvertType network) {
  using AT = RewardedAdSequence::AdvertType;
  switch (network) {
    case AT::ADMOBREWARDEDVIDEO:
      // No availability check is needed, as the AdMob adapter's answer is a constant yes; a
      // missing adapter is the one reason to refuse.
      if (!_AdMob) return false;
      _AdMob->ShowRewardedVideoAd();
      return true;
    case AT::VANTORADSREWARDEDVIDEO:
      if (!_VantorAds || !_VantorAds->CheckRewardedVideoAdAvailability()) return false;
      _VantorAds->ShowRewardedVideoAd();
      return true;
    case AT::VUNGLEREWARDEDVIDEO:
      // An unready placement is refused here, so the reload inside PW_Vungle::ShowRewardedVideoAd
      // is not reached by this path.
      if (!_Vungle || !_Vungle->CheckRewardedVideoAdAvailability()) return false;
      _Vungle->ShowRewardedVideoAd();
      return true;
    default:
      return false;
  }
}

bool Pursewise::AlternateSequence(int index, std::vector<InvertSequence>& SequenceIdentifer) {
  // With two entries, positions 0 and 1 pass, -1 fails the first test and 2 the second.
  if (index < 0 || static_cast<std::size_t>(index) >= SequenceIdentifer.size()) {
    throw std::out_of_range("Pursewise: no alternation entry at position " + std::to_string(index) + " of " +
                            std::to_string(SequenceIdentifer.size()));
  }
  InvertSequence& entry = SequenceIdentifer[static_cast<std::size_t>(index)];
  // Repeated calls alternate: an entry that starts at false answers false, true, false and so on.
  // The flip is made in the caller's own list.
  const bool previous = entry.Invert;
  entry.Invert = !previous;
  return previous;
}

void Pursewise::SceneLoadedEvent(const std::string& currentScene) {
  if (_GameAnalytics) _GameAnalytics->SceneLoadEvent(currentScene);
}
void Pursewise::SceneLoadedEvent(const std::string& currentScene, int levelIndex) {
  if (_GameAnalytics) _GameAnalytics->SceneLoadEvent(currentScene, levelIndex);
}
void Pursewise::LevelCompletedEvent(int levelIndex) {
  if (_GameAnalytics) _GameAnalytics->LevelCompleteEvent(std::to_string(levelIndex));
}
void Pursewise::LevelFailedEvent(int levelIndex) {
  if (_GameAnalytics) _GameAnalytics->LevelFailedEvent(std::to_string(levelIndex));
}
void Pursewise::PellamIconShownEvent(const std::string& name, const std::string& platform) {
  if (_GameAnalytics) _GameAnalytics->IconAdShown(name, platform);
}
void Pursewise::PellamInterstitialShownEvent(const std::string& name, const std::string& platform) {
  if (_GameAnalytics) _GameAnalytics->InterstitialAdShown(name, platform);
}
void Pursewise::PellamNativeAdShownEvent(const std::string& name, const std::string& platform) {
  if (_GameAnalytics) _GameAnalytics->NativeAdShown(name, platform);
}
void Pursewise::PellamIconClickedEvent(const std::string& name, const std::string& platform) {
  if (_GameAnalytics) _GameAnalytics->IconAdClicked(name, platform);
}
void Pursewise::PellamInterstitialClickeEvent(const std::string& name, const std::string& platform) {
  if (_GameAnalytics) _GameAnalytics->InterstitialAdClicked(name, platform);
}
void Pursewise::PellamNativeAdClickeEvent(const std::string& name, const std::string& platform) {
  if (_GameAnalytics) _GameAnalytics->NativeAdClicked(name, platform);
}

bool Pursewise::IsRewardedVideoAvailable(int /*Index*/) const { return true; }

void Pursewise::RewardedVideoCompleteCallBack(const std::string& /*adNetwork*/) {
  // The loop runs over a snapshot, so a handler may subscribe or unsubscribe while it runs: the
  // change goes into a new list and counts from the next completion. A handler removed midway can
  // still run this once.
  std::shared_ptr<const HandlerList> list = handlers.load();
  for (const Handler& h : *list) h.run();
}

void Pursewise::ShowConsentDialogue() {
  if (_Privacy) _Privacy->ShowConsent();
}

void Pursewise::HideConsentDialogue() {
  if (_Privacy) _Privacy->HideConsent();
}

void Pursewise::ShowMessage(const std::string& message) {
  if (PWSettings::IsShowLogsEnabled()) Log::Info("Pursewise: " + message);
}
void Pursewise::ShowWarning(const std::string& message) { ShowMessage(message); }
void Pursewise::ShowError(const std::string& message) { ShowMessage(message); }

// A failed exchange puts the newer list into `current`, and the loop edits a fresh copy of that,
// so no change is lost. If two threads add A and B to an empty list, one publishes [A]; the other
// fails, copies [A] and publishes [A, B]. `edit` can therefore run more than once and must do
// nothing beyond changing the list it is given.
template <class Edit>
void Pursewise::ReplaceHandlers(Edit edit) {
  std::shared_ptr<const HandlerList> current = handlers.load();
  std::shared_ptr<const HandlerList> next;
  do {
    auto copy = std::make_shared<HandlerList>(*current);
    edit(*copy);
    next = std::move(copy);
  } while (!handlers.compare_exchange_weak(current, next));
}

Pursewise::HandlerId Pursewise::AddOnRewardedVideoCompleted(OnRewardedVideoComplete handler) {
  const HandlerId id = nextHandlerId.fetch_add(1);
  // An empty function would throw when called, so it is not stored; its id is still valid to pass
  // to the remove call, where it matches nothing.
  if (!handler) return id;
  // Copies the handler instead of moving it, because a retry needs it again.
  ReplaceHandlers([&](HandlerList& list) { list.push_back(Handler{id, handler}); });
  return id;
}

void Pursewise::RemoveOnRewardedVideoCompleted(HandlerId id) {
  // Ids come from a counter that is not reset with the list, so a stale id does not hit a later
  // subscriber.
  ReplaceHandlers([id](HandlerList& list) { std::erase_if(list, [id](const Handler& h) { return h.id == id; }); });
}
