#pragma once
// Fetches the advert configuration from the advert-configuration server and writes it into
// the kit and monetization settings: the status request (which chains the per-scene request)
// and the network-sequence request, each a routine that waits, posts a form and reads the reply.
#include <array>
#include <optional>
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
  // How far one request has got: not asked, on its way (or waiting to be posted), applied,
  // failed for this launch, or failed and waiting to be asked again.
  struct Outcome {
    enum class State { NotAsked, Asking, Applied, Failed, Retrying };
    State state = State::NotAsked;
    std::string why;  // what went wrong, for Failed and Retrying
  };
  // Where the three requests stand, for the summary line and the object's end.
  struct Progress {
    Outcome status, scenes, sequences;
    std::vector<std::string> scenesChanged;
    int sceneEntriesChanged = 0;
    int sequencesAdded = 0;
    // The standings last summed up; a request that keeps failing is not summed up again.
    std::optional<std::array<Outcome::State, 3>> summarised;
  };
  static void Asking(Outcome& outcome);
  void Failed(Outcome& outcome, std::string why, bool retrying);
  // Writes the summary once nothing is on its way (and only when a standing changed); the
  // object goes once the per-scene settings are in.
  void ChainEnded();
  std::string Summary() const;

  Progress progress_;
};
