/*
 * Posts forms to the configured advert server and writes the replies into TMKSettings and
 * PWSettings. PlaceForLaunch starts two chains: the status request, which on success starts the
 * per-scene request, and the network-sequence request, which runs on its own. Each routine records
 * its standing in progress_ and calls ChainEnded when it stops or is about to retry. ChainEnded
 * logs a summary once no request stands at Asking, and destroys the object after the per-scene
 * records are applied. A failed transfer is repeated for status and scenes, but not for sequences.
 */
#include "serverconfig/TMK_Initializer.h"

#include <algorithm>
#include <sstream>

#include "core/TMKSettings.h"
#include "monetization/PWSettings.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"
#include "platform/web/WebAddress.h"
#include "serverconfig/AdStatus.h"
#include "serverconfig/JsonHelper.h"
#include "serverconfig/NetworkAdData.h"
#include "serverconfig/SelectiveAdSequenceClass.h"

namespace {
// The setting is copied before trimming, so the stored address stays as it is. Trailing slashes go
// because the paths begin with one: "host//" and "/products" join as "host/products".
std::string Endpoint(const char* path) {
  std::string server = TMKSettings::Instance()->AdConfigServer;
  while (!server.empty() && server.back() == '/') server.pop_back();
  return server + path;
}

WebForm Form(bool withVersion) {
  WebForm form;
  form.AddField("signature", TMKSettings::GetUserSignature());
  form.AddField("bundleId", DeviceInfo::ApplicationIdentifier());
  if (withVersion) form.AddField("version", DeviceInfo::ApplicationVersion());
  form.AddField("platform", TMKSettings::GetCurrentPlatform());
  return form;
}

// The account token is posted, never logged: a server that echoes it does not put it on the log.
std::string Redacted(std::string text) {
  const std::string signature = TMKSettings::GetUserSignature();
  // An empty token would be found at every position, and the loop below would insert marks without
  // end.
  if (signature.empty()) return text;
  const std::string mark = "[signature]";
  // The search goes on behind the inserted mark, so a token that is itself part of the mark, such
  // as "sign", is not found again in it.
  for (std::size_t at = text.find(signature); at != std::string::npos; at = text.find(signature, at + mark.size())) {
    text.replace(at, signature.size(), mark);
  }
  return text;
}

void UnreadableReply(const std::string& why) {
  Log::Error("Advert configuration reply could not be read (" + why + "); nothing applied");
}

// Characters, not bytes: a short reply in Chinese is still a short reply.
std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  // In UTF-8 every byte after a character's first has the form 10xxxxxx and is not counted, so a
  // three-byte Chinese character adds 1.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

const char* OnOff(bool value) { return value ? "on" : "off"; }

// "60", "0.5": a delay as a person writes it.
std::string Seconds(float seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

// Set by PlaceForLaunch and cleared by the reset hook, so a process that is reset can place the
// initializer again.
bool placedThisLaunch = false;
const ProcessReset resetPlaced([] { placedThisLaunch = false; });
}  // namespace

std::string TMK_Initializer::GetServerURL() { return Endpoint("/products/promoloft/files/gameAdVarStatus.php"); }
std::string TMK_Initializer::GetSceneAdStatusURL() {
  return Endpoint("/products/promoloft/files/fetchSelectiveSequenceAdStatus.php");
}
std::string TMK_Initializer::GetNetworkSequenceURL() {
  return Endpoint("/products/promoloft/files/getNetworkData.php");
}

void TMK_Initializer::Start() { DontDestroyOnLoad(gameObject()); }

// A transfer error schedules a fresh run of this routine after FetchDelay. A reply that is refused
// or unreadable ends the chain for this launch, and the scene request is then not started.
Coroutine TMK_Initializer::FetchServerStatus(float WaitTime) {
  Asking(progress_.status);
  co_await WaitForSeconds{WaitTime};
  // Set directly, since Asking() leaves a Retrying standing alone. From here the post is on its
  // way, and ChainEnded must hold the summary back until it returns.
  progress_.status.state = Outcome::State::Asking;
  // These values hold while the request runs and stay if it fails. Each retry sets them again;
  // test mode is left as it was.
  TMKSettings::SetAdvertisementsEnabled(true);
  TMKSettings::SetCrossPromoEnabled(false);
  WebRequest request = WebRequest::Post(GetServerURL(), Form(true), RequestLimits);
  co_await request;
  if (!request.error().empty()) {
    Log::Error("**** Fetch Failed. Check internet Connection **** ERROR:" + Redacted(request.error()));
    Failed(progress_.status, "transfer failed: " + Redacted(request.error()), true);
    ChainEnded();
    StartCoroutine(FetchServerStatus(FetchDelay));
    co_return;
  }
  const std::string& reply = request.text();
  if (reply.find("Invalid") != std::string::npos) {
    Log::Error("No record found for specified bundle ID:" + Redacted(reply));
    Failed(progress_.status, "the server has no record of this game", false);
    ChainEnded();
    co_return;
  }
  std::string why;
  std::optional<AdStatus> status = AdStatus::FromReply(reply, &why);
  if (!status) {
    UnreadableReply(why);
    Failed(progress_.status, "reply not readable: " + why, false);
    ChainEnded();
    co_return;
  }
  TMKSettings::SetAdvertisementsEnabled(status->showAds != 0);
  TMKSettings::SetCrossPromoEnabled(status->showCrossPromoAds != 0);
  PWSettings::SetTestMode(status->testAds != 0);
  // ChainEnded is not called on this path: the chain goes on with the scene request, which calls
  // it on every way out.
  progress_.status.state = Outcome::State::Applied;
  // On its way from now on, so no summary is written before it is in.
  Asking(progress_.scenes);
  StartCoroutine(FetchSceneAdStatus(0));
}

// Started by FetchServerStatus once its reply is applied. Retries repeat this request alone, so
// the switches already read are neither reset nor fetched again.
Coroutine TMK_Initializer::FetchSceneAdStatus(float WaitTime) {
  Asking(progress_.scenes);
  co_await WaitForSeconds{WaitTime};
  progress_.scenes.state = Outcome::State::Asking;
  WebRequest request = WebRequest::Post(GetSceneAdStatusURL(), Form(false), RequestLimits);
  co_await request;
  if (!request.error().empty()) {
    Log::Error("**** Fetch Failed. Check internet Connection ** ERROR:" + Redacted(request.error()));
    Failed(progress_.scenes, "transfer failed: " + Redacted(request.error()), true);
    ChainEnded();
    StartCoroutine(FetchSceneAdStatus(FetchDelay));
    co_return;
  }
  const std::string& reply = request.text();
  if (reply.find("Invalid") != std::string::npos || reply.find("No Data Synced") != std::string::npos) {
    Log::Error("No record found for specified bundle ID on current platform:" + Redacted(reply));
    Failed(progress_.scenes, "the server has no record of this game on this platform", false);
    ChainEnded();
    co_return;
  }
  if (CharacterCount(reply) < 6) {
    Log::Error("Inconsistent Data Returned.");
    Failed(progress_.scenes, "inconsistent reply", false);
    ChainEnded();
    co_return;
  }
  std::string why;
  // The whole list is read before the first record is applied, so an unreadable reply changes no
  // scene entry.
  auto records = JsonHelper::FromJson<SelectiveAdSequenceClass>(reply, &why);
  if (!records) {
    UnreadableReply(why);
    Failed(progress_.scenes, "reply not readable: " + why, false);
    ChainEnded();
    co_return;
  }
  for (const SelectiveAdSequenceClass& r : *records) {
    // Every reader of the entry takes its type for one of the three; another value is not
    // stored, but the record's on/off flag still holds.
    int changed = 0;
    if (r.adType < 0 || r.adType > static_cast<int>(AdTypes::Both)) {
      Log::Warning("Advert configuration reply: scene " + Redacted(r.sceneName) + " has adType " +
                   std::to_string(r.adType) + ", which is no advert type; only its on/off flag is applied");
      changed = TMKSettings::SetAdvertisementUse(r.sceneName, r.useIt != 0);
    } else {
      changed = TMKSettings::SetAdvertisementSequence(r.sceneName, r.useIt != 0, static_cast<AdTypes>(r.adType));
    }
    // A scene named by several records is listed once, while the count adds up: records changing 1
    // and 2 entries under one name give a count of 3.
    auto& names = progress_.scenesChanged;
    if (changed > 0 && std::find(names.begin(), names.end(), r.sceneName) == names.end()) names.push_back(r.sceneName);
    progress_.sceneEntriesChanged += changed;
  }
  progress_.scenes.state = Outcome::State::Applied;
  ChainEnded();
}

// Makes a single attempt. All outcomes meet at the one ChainEnded call at the end, so each branch
// must set the standing before it gets there; one left at Asking would hold back the summary and
// the object's removal.
Coroutine TMK_Initializer::FetchNetworkAdSequences(float WaitTime) {
  Asking(progress_.sequences);
  co_await WaitForSeconds{WaitTime};
  WebRequest request = WebRequest::Post(GetNetworkSequenceURL(), Form(false), RequestLimits);
  co_await request;
  const std::string& reply = request.text();
  std::string why;
  if (!request.error().empty()) {
    Log::Error("Please check you internet connection and try again :" + Redacted(request.error()));
    Failed(progress_.sequences, "transfer failed: " + Redacted(request.error()), false);
  } else if (reply.find("No game") != std::string::npos || reply.find("Invalid") != std::string::npos) {
    Log::Error("Request Failed: " + Redacted(reply));
    Failed(progress_.sequences, "the server has no record of this game", false);
  } else if (auto records = JsonHelper::FromJson<NetworkAdData>(reply, &why); !records) {
    UnreadableReply(why);
    Failed(progress_.sequences, "reply not readable: " + why, false);
  } else {
    for (const NetworkAdData& d : *records) {
      const bool alt = d.Alt != 0;
      if (d.AdType == "RewardedVideo") {
        PWSettings::OverrideRewardedVideoNetworkSequence(alt, d.AdIndex, d.PrimaryValue, d.SecondaryValue);
        ++progress_.sequencesAdded;
      } else if (d.AdType == "Banner") {
        PWSettings::OverridBannerNetworkSequence(alt, d.AdIndex, d.PrimaryValue, d.SecondaryValue);
      } else if (d.AdType == "Interstitial") {
        PWSettings::OverrideInterstitialNetworkSequence(alt, d.AdIndex, d.PrimaryValue, d.SecondaryValue);
      } else if (d.AdType == "NativeAd") {
        PWSettings::OverrideNativeAdNetworkSequence(alt, d.AdIndex, d.PrimaryValue, d.SecondaryValue);
      }
    }
    progress_.sequences.state = Outcome::State::Applied;
  }
  ChainEnded();
}

// A retry keeps its "failed, asking again" standing while it waits, so the summary can be written meanwhile.
void TMK_Initializer::Asking(Outcome& outcome) {
  if (outcome.state != Outcome::State::Retrying) outcome.state = Outcome::State::Asking;
}

void TMK_Initializer::Failed(Outcome& outcome, std::string why, bool retrying) {
  outcome.state = retrying ? Outcome::State::Retrying : Outcome::State::Failed;
  outcome.why = std::move(why);
  if (retrying) outcome.why += "; asking again every " + Seconds(FetchDelay) + " s";
}

void TMK_Initializer::ChainEnded() {
  // The object outlives a request still on its way, so destroying it cannot drop one.
  const Progress& p = progress_;
  // Only Asking holds the summary back. Retrying passes, and so does NotAsked, as when the status
  // request failed and the scene request was never started.
  for (const Outcome* o : {&p.status, &p.scenes, &p.sequences}) {
    if (o->state == Outcome::State::Asking) return;
  }
  // A request that keeps failing is summed up once, not after every retry.
  const std::array<Outcome::State, 3> standings{p.status.state, p.scenes.state, p.sequences.state};
  // summarised starts empty and so differs from any standings, which lets the first summary
  // through. With the sequences already in, a status request that fails five times running gives
  // the same three standings each time, and one line.
  if (progress_.summarised != standings) {
    Log::Info(Summary());
    progress_.summarised = standings;
  }
  // Comes last, since the summary reads progress_. When the scene request failed for good, the
  // object stays.
  if (p.scenes.state == Outcome::State::Applied) Destroy(gameObject());
}

std::string TMK_Initializer::DescribeSwitches() {
  return std::string("adverts ") + OnOff(TMKSettings::IsAdvertisementsEnabled()) + ", cross-promotion " +
         OnOff(TMKSettings::IsCrossPromoEnabled()) + ", test mode " + OnOff(PWSettings::IsTestModeEnabled());
}

// Requests not asked or still on their way are left out. One applied request is enough for the
// "applied" opening, so such a line can still say that the switches were not read.
std::string TMK_Initializer::Summary() const {
  using State = Outcome::State;
  const Progress& p = progress_;
  auto unread = [](const Outcome& o) { return o.state == State::Failed || o.state == State::Retrying; };
  std::vector<std::string> parts;
  if (p.status.state == State::Applied) {
    parts.push_back(DescribeSwitches());
  } else if (unread(p.status)) {
    parts.push_back("switches not read (" + p.status.why +
                    "), in force until a reply says otherwise: " + DescribeSwitches());
  }
  if (p.scenes.state == State::Applied) {
    std::string scenes;
    for (const std::string& name : p.scenesChanged) scenes += (scenes.empty() ? "" : ", ") + name;
    parts.push_back("scene entries changed: " + std::to_string(p.sceneEntriesChanged) +
                    (scenes.empty() ? "" : " (" + scenes + ")"));
  } else if (unread(p.scenes)) {
    parts.push_back("scene entries not read (" + p.scenes.why + ")");
  }
  if (p.sequences.state == State::Applied) {
    parts.push_back("rewarded sequences added: " + std::to_string(p.sequencesAdded));
  } else if (unread(p.sequences)) {
    parts.push_back("rewarded sequences not read (" + p.sequences.why + ")");
  }
  const bool applied =
      p.status.state == State::Applied || p.scenes.state == State::Applied || p.sequences.state == State::Applied;
  std::string line = applied ? "Server advert configuration applied: " : "Server advert configuration not applied: ";
  for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? "; " : "") + parts[i];
  return line;
}

Ref<TMK_Initializer> TMK_Initializer::PlaceForLaunch() {
  const std::string server = TMKSettings::Instance()->AdConfigServer;
  if (server.empty() || placedThisLaunch) return {};
  // Set before the address is checked, so a bad address is logged once per launch, not on every
  // call. With no server named the flag stays clear, and a later call can still place the object.
  placedThisLaunch = true;
  if (std::string problem = WebAddress::Check(server); !problem.empty()) {
    Log::Error("Advert configuration server not used: " + problem);
    return {};
  }
  Ref<TMK_Initializer> initializer = GameObject::Create("TMK_Initializer")->AddComponent<TMK_Initializer>();
  initializer->StartCoroutine(initializer->FetchServerStatus(0));
  initializer->StartCoroutine(initializer->FetchNetworkAdSequences(0));
  return initializer;
}
