#pragma once
// Fetches the advert configuration from the advert-configuration server and writes it into
// the kit and monetization settings: the status request (which chains the per-scene request)
// and the network-sequence request, each a routine that waits, posts a form and reads the reply.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/web/WebRequest.h"

class TMK_Initializer : public Behaviour {
 public:
  float FetchDelay = 60;  // seconds before a retry
  WebRequestLimits RequestLimits;

  void Start() override;

  Coroutine FetchServerStatus(float WaitTime);
  Coroutine FetchSceneAdStatus(float WaitTime);
  Coroutine FetchNetworkAdSequences(float WaitTime);

  static std::string GetServerURL();
  static std::string GetSceneAdStatusURL();
  static std::string GetNetworkSequenceURL();

  // The switches the configuration writes, as they stand: "adverts on, cross-promotion off,
  // test mode on".
  static std::string DescribeSwitches();

  // When the kit settings name a server, places the initializer and starts the status
  // request (first wait 0) and the sequence request; once per launch. Empty otherwise.
  static Ref<TMK_Initializer> PlaceForLaunch();

 private:
  // Where the two request chains stand, for the summary line and the object's end.
  struct Progress {
    bool statusRunning = false;
    bool sequencesRunning = false;
    bool statusApplied = false;
    bool sceneStatusApplied = false;
    bool sequencesApplied = false;
    std::vector<std::string> scenesChanged;
    int sceneEntriesChanged = 0;
    int sequencesAdded = 0;
  };
  void ChainEnded();
  std::string Summary() const;

  Progress progress_;
};
