#pragma once
// The client of the second advert network: consent, start with an application id, load,
// availability and play by placement id, and two events (started; an advert finished).
// Events reach their handlers on the main thread between frames. Desktop runs get the
// desktop stand-in; an Android build installs the real client.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class VideoNetworkClient {
 public:
  enum class Consent : int { Undefined = 0, Accepted = 1, Denied = 2 };
  struct AdFinished {
    bool wasCallToActionClicked = false;
    bool isCompletedView = false;
  };
  using InitializedHandler = std::function<void()>;
  using AdFinishedHandler = std::function<void(const std::string& placementId, const AdFinished&)>;
  using HandlerId = std::uint64_t;

  virtual ~VideoNetworkClient() = default;
  virtual void UpdateConsentStatus(Consent consent, const std::string& consentMessageVersion) = 0;
  virtual Consent GetConsentStatus() const = 0;
  virtual void Init(const std::string& appId) = 0;
  virtual void LoadAd(const std::string& placementId) = 0;
  virtual bool IsAdvertAvailable(const std::string& placementId) const = 0;
  virtual void PlayAd(const std::string& placementId) = 0;

  HandlerId AddInitialized(InitializedHandler handler);
  HandlerId AddAdFinished(AdFinishedHandler handler);
  void Remove(HandlerId id);

  // The installed client; the desktop one unless another was installed.
  static VideoNetworkClient& Get();
  static void Install(std::unique_ptr<VideoNetworkClient> client);
  // The client when one exists, without making one.
  static VideoNetworkClient* Existing();

 protected:
  // Queue an event for the main thread; safe from any thread.
  void PostInitialized();
  void PostAdFinished(const std::string& placementId, AdFinished data);

 private:
  struct Handlers {
    std::vector<std::pair<HandlerId, InitializedHandler>> initialized;
    std::vector<std::pair<HandlerId, AdFinishedHandler>> finished;
    HandlerId next = 1;
  };
  // Shared with queued events, so an event that outlives its client is dropped.
  std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};
