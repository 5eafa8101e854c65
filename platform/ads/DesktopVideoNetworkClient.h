#pragma once
// The desktop stand-in of the second network's client. It starts a moment after Init,
// loads a placement for a moment, and plays it through the advert presenter, where a person
// can let it finish, skip it or close it; every showing ends with the advert-finished event.
#include <map>
#include <memory>
#include <string>

#include "platform/ads/VideoNetworkClient.h"

class DesktopVideoNetworkClient : public VideoNetworkClient {
 public:
  static constexpr float kStartSeconds = 0.5f;
  static constexpr float kLoadSeconds = 1.0f;
  static constexpr float kVideoSeconds = 5.0f;

  DesktopVideoNetworkClient();
  void UpdateConsentStatus(Consent consent, const std::string& consentMessageVersion) override;
  Consent GetConsentStatus() const override { return consent_; }
  void Init(const std::string& appId) override;
  void LoadAd(const std::string& placementId) override;
  bool IsAdvertAvailable(const std::string& placementId) const override;
  void PlayAd(const std::string& placementId) override;

 private:
  enum class Slot { Loading, Loaded };
  Consent consent_ = Consent::Undefined;
  // Placement state, shared with the timed loads in flight.
  std::shared_ptr<std::map<std::string, Slot>> slots_;
};
