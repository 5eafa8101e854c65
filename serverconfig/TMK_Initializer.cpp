#include "serverconfig/TMK_Initializer.h"

#include <algorithm>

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
  if (signature.empty()) return text;
  const std::string mark = "[signature]";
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
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

const char* OnOff(bool value) { return value ? "on" : "off"; }

bool placedThisLaunch = false;
const ProcessReset resetPlaced([] { placedThisLaunch = false; });
}  // namespace

std::string TMK_Initializer::GetServerURL() { return Endpoint("/products/promoloft/files/gameAdVarStatus.php"); }
std::string TMK_Initializer::GetSceneAdStatusURL() {
  return Endpoint("/products/promoloft/files/fetchSelectiveSequenceAdStatus.php");
}
std::string TMK_Initializer::GetNetworkSequenceURL() { return Endpoint("/products/promoloft/files/getNetworkData.php"); }

void TMK_Initializer::Start() { DontDestroyOnLoad(gameObject()); }

Coroutine TMK_Initializer::FetchServerStatus(float WaitTime) {
  progress_.statusRunning = true;
  co_await WaitForSeconds{WaitTime};
  TMKSettings::SetAdvertisementsEnabled(true);
  TMKSettings::SetCrossPromoEnabled(false);
  WebRequest request = WebRequest::Post(GetServerURL(), Form(true), RequestLimits);
  co_await request;
  if (!request.error().empty()) {
    Log::Error("**** Fetch Failed. Check internet Connection **** ERROR:" + Redacted(request.error()));
    StartCoroutine(FetchServerStatus(FetchDelay));
    co_return;
  }
  const std::string& reply = request.text();
  if (reply.find("Invalid") != std::string::npos) {
    Log::Error("No record found for specified bundle ID:" + Redacted(reply));
    progress_.statusRunning = false;
    ChainEnded();
    co_return;
  }
  std::string why;
  std::optional<AdStatus> status = AdStatus::FromReply(reply, &why);
  if (!status) {
    UnreadableReply(why);
    progress_.statusRunning = false;
    ChainEnded();
    co_return;
  }
  TMKSettings::SetAdvertisementsEnabled(status->showAds != 0);
  TMKSettings::SetCrossPromoEnabled(status->showCrossPromoAds != 0);
  PWSettings::SetTestMode(status->testAds != 0);
  progress_.statusApplied = true;
  StartCoroutine(FetchSceneAdStatus(0));
}

Coroutine TMK_Initializer::FetchSceneAdStatus(float WaitTime) {
  progress_.statusRunning = true;
  co_await WaitForSeconds{WaitTime};
  WebRequest request = WebRequest::Post(GetSceneAdStatusURL(), Form(false), RequestLimits);
  co_await request;
  if (!request.error().empty()) {
    Log::Error("**** Fetch Failed. Check internet Connection ** ERROR:" + Redacted(request.error()));
    StartCoroutine(FetchSceneAdStatus(FetchDelay));
    co_return;
  }
  const std::string& reply = request.text();
  progress_.statusRunning = false;
  if (reply.find("Invalid") != std::string::npos || reply.find("No Data Synced") != std::string::npos) {
    Log::Error("No record found for specified bundle ID on current platform:" + Redacted(reply));
  } else if (CharacterCount(reply) < 6) {
    Log::Error("Inconsistent Data Returned.");
  } else {
    std::string why;
    auto records = JsonHelper::FromJson<SelectiveAdSequenceClass>(reply, &why);
    if (!records) {
      UnreadableReply(why);
    } else {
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
        auto& names = progress_.scenesChanged;
        if (changed > 0 && std::find(names.begin(), names.end(), r.sceneName) == names.end()) names.push_back(r.sceneName);
        progress_.sceneEntriesChanged += changed;
      }
      progress_.sceneStatusApplied = true;
    }
  }
  ChainEnded();
}

Coroutine TMK_Initializer::FetchNetworkAdSequences(float WaitTime) {
  progress_.sequencesRunning = true;
  co_await WaitForSeconds{WaitTime};
  WebRequest request = WebRequest::Post(GetNetworkSequenceURL(), Form(false), RequestLimits);
  co_await request;
  progress_.sequencesRunning = false;
  const std::string& reply = request.text();
  std::string why;
  if (!request.error().empty()) {
    Log::Error("Please check you internet connection and try again :" + Redacted(request.error()));
  } else if (reply.find("No game") != std::string::npos || reply.find("Invalid") != std::string::npos) {
    Log::Error("Request Failed: " + Redacted(reply));
  } else if (auto records = JsonHelper::FromJson<NetworkAdData>(reply, &why); !records) {
    UnreadableReply(why);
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
    progress_.sequencesApplied = true;
  }
  ChainEnded();
}

void TMK_Initializer::ChainEnded() {
  // The object outlives a sequence request still on its way, so destroying it cannot drop one.
  if (progress_.statusRunning || progress_.sequencesRunning) return;
  if (progress_.statusApplied || progress_.sceneStatusApplied || progress_.sequencesApplied) Log::Info(Summary());
  if (progress_.sceneStatusApplied) Destroy(gameObject());
}

std::string TMK_Initializer::DescribeSwitches() {
  return std::string("adverts ") + OnOff(TMKSettings::IsAdvertisementsEnabled()) + ", cross-promotion " +
         OnOff(TMKSettings::IsCrossPromoEnabled()) + ", test mode " + OnOff(PWSettings::IsTestModeEnabled());
}

std::string TMK_Initializer::Summary() const {
  std::string scenes;
  for (const std::string& name : progress_.scenesChanged) scenes += (scenes.empty() ? "" : ", ") + name;
  std::string line = "Server advert configuration applied: " + DescribeSwitches();
  line += "; scene entries changed: " + std::to_string(progress_.sceneEntriesChanged);
  if (!scenes.empty()) line += " (" + scenes + ")";
  line += "; rewarded sequences added: " + std::to_string(progress_.sequencesAdded);
  return line;
}

Ref<TMK_Initializer> TMK_Initializer::PlaceForLaunch() {
  const std::string server = TMKSettings::Instance()->AdConfigServer;
  if (server.empty() || placedThisLaunch) return {};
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
