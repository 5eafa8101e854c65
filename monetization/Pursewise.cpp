#include "monetization/Pursewise.h"

#include <algorithm>

#include "monetization/PWSettings.h"
#include "monetization/PW_PrivacyConsent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void Pursewise::Awake() {
  if (instance) {
    DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
  _Privacy = gameObject()->AddComponent<PW_PrivacyConsent>();
  _Privacy->InitializeConsent();
}

bool Pursewise::IsRewardedVideoAvailable(int /*Index*/) const { return true; }

void Pursewise::RewardedVideoCompleteCallBack(const std::string& /*adNetwork*/) {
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
  if (!handler) return id;
  ReplaceHandlers([&](HandlerList& list) { list.push_back(Handler{id, handler}); });
  return id;
}

void Pursewise::RemoveOnRewardedVideoCompleted(HandlerId id) {
  ReplaceHandlers([id](HandlerList& list) { std::erase_if(list, [id](const Handler& h) { return h.id == id; }); });
}

void Pursewise::ResetForTests() {
  instance.reset();
  handlers.store(std::make_shared<const HandlerList>());
}
