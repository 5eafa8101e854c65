#pragma once
// The advert facade: one persistent object that the game asks about rewarded videos and
// consent. The adverts a player sees go through the host bridge; here availability always
// answers yes.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

class PW_PrivacyConsent;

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

  Ref<PW_PrivacyConsent> _Privacy;

  // The package's log lines: "Pursewise: " + message at information level, written only
  // while the settings' log switch is on. The three are one gate.
  static void ShowMessage(const std::string& message);
  static void ShowWarning(const std::string& message);
  static void ShowError(const std::string& message);

  // A fresh process: no facade, no subscribers (tests).
  static void ResetForTests();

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
};
