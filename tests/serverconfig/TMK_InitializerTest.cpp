#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "core/TMKSettings.h"
#include "monetization/PWSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/web/WebWorker.h"
#include "serverconfig/TMK_Initializer.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace std::chrono_literals;

// The plus and the slash must be percent-encoded in a form body; a raw plus would be decoded as a
// space. The first test compares the encoded bodies.
constexpr const char* kSignature = "s3cr3t+token/42";
constexpr const char* kStatusPath = "/products/promoloft/files/gameAdVarStatus.php";
constexpr const char* kScenePath = "/products/promoloft/files/fetchSelectiveSequenceAdStatus.php";
constexpr const char* kSequencePath = "/products/promoloft/files/getNetworkData.php";

// One endpoint of the test server: the reply it gives and the form bodies it received.
struct Endpoint {
  // Guards the fields below, which server threads use while the test thread reads or changes them.
  std::mutex mutex;
  std::string reply;
  int status = 200;
  bool never = false;  // a reply that never ends
  std::vector<std::string> bodies;

  // Text and code change under one lock, so a request cannot be answered with the new text and the
  // old code.
  void Set(std::string text, int code = 200) {
    std::lock_guard lock(mutex);
    reply = std::move(text);
    status = code;
  }
  int Hits() {
    std::lock_guard lock(mutex);
    return static_cast<int>(bodies.size());
  }
  // Returns a copy, so the caller can compare it after the lock is released while further requests
  // arrive.
  std::vector<std::string> Bodies() {
    std::lock_guard lock(mutex);
    return bodies;
  }
};

class InitializerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    TMKSettings::Unload();
    PWSettings::Unload();
    TMKSettings* kit = TMKSettings::Instance();
    kit->UserSignature = kSignature;
    PWSettings::Instance()->TestMode = false;
    PWSettings::Instance()->RewardedAdSequences.clear();
    kit->AdvertisementSequence = {{true, Scenes::MainMenu, AdTypes::NetworkAd, 0},
                                  {true, Scenes::GamePlay, AdTypes::NetworkAd, 1},
                                  {false, Scenes::MainMenu, AdTypes::Both, 2}};
    status.Set(R"({"showAds":1,"showCrossPromoAds":1,"testAds":1})");
    scene.Set(
        R"({"AdsData":[{"useIt":0,"sceneName":"MainMenu","adType":1},{"useIt":1,"sceneName":"GamePlay","adType":2}]})");
    sequence.Set(R"({"AdsData":[{"AdType":"RewardedVideo","AdIndex":0,"PrimaryValue":6,"SecondaryValue":5,"Alt":1}]})");
    Serve(http);
    http.Start();
    kit->AdConfigServer = http.Url("/");
  }
  void TearDown() override {
    stopping = true;
    WebWorker::Get().Shutdown();
    http.Stop();
    for (const Log::Entry& e : log.Entries()) {
      EXPECT_EQ(e.message.find(kSignature), std::string::npos) << "the signature reached the log: " << e.message;
    }
    TMKSettings::Unload();
    PWSettings::Unload();
    TestWorld::TearDown();
  }

  void Serve(TestHttpServer& server) {
    // Builds the handler for one endpoint. It holds a reference to the Endpoint, so later calls to
    // Set take effect on the next request without registering the route again.
    auto route = [this](Endpoint& endpoint) {
      return [this, &endpoint](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(endpoint.mutex);
        // Recorded before the reply is chosen, so Hits also counts requests whose reply never
        // ends.
        endpoint.bodies.push_back(req.body);
        if (endpoint.never) {
          // One space every 20 ms keeps the transfer alive without completing it. Returning false
          // breaks it off, which the client sees as a failed request.
          res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
            if (stopping || !sink.write(" ", 1)) return false;
            std::this_thread::sleep_for(20ms);
            return true;
          });
          return;
        }
        res.status = endpoint.status;
        res.set_content(endpoint.reply, "text/html");
      };
    };
    server.server().Post(kStatusPath, route(status));
    server.server().Post(kScenePath, route(scene));
    server.server().Post(kSequencePath, route(sequence));
  }

  // Places the component without starting a fetch; the tests start the coroutine they need. The
  // default delay of 60 seconds keeps a retry out of short runs, and tests about retrying pass a
  // smaller one.
  TMK_Initializer* Place(float fetchDelay = 60) {
    TMK_Initializer* init = GameObject::Create("TMK_Initializer")->AddComponent<TMK_Initializer>().get();
    init->FetchDelay = fetchDelay;
    return init;
  }
  // Matches the start of the message, so expected texts may stop early. An empty prefix counts
  // every error, which is how tests show that nothing else was logged.
  int Errors(const std::string& prefix) const {
    int n = 0;
    for (const Log::Entry& e : log.Entries()) n += e.level == Log::Level::Error && e.message.starts_with(prefix);
    return n;
  }
  // The summary line serves as the sign that a run reached its end; it must be absent when the
  // chain stops early.
  bool Summarised() const { return log.AnyContaining("Server advert configuration applied:"); }
  static std::vector<RewardedAdSequence> Sequences() { return PWSettings::Instance()->RewardedAdSequences; }

  Log::Capture log;
  // Declared before http, so they are destroyed after the server whose handlers refer to them.
  Endpoint status, scene, sequence;
  TestHttpServer http;
  std::atomic<bool> stopping{false};
};

TEST_F(InitializerTest, PostsEachFormAndAppliesTheWholeConfiguration) {
  Ref<TMK_Initializer> init = TMK_Initializer::PlaceForLaunch();
  ASSERT_TRUE(init);
  ASSERT_TRUE(RunFramesUntil([&] { return !init; }));

  const std::string common = "signature=s3cr3t%2Btoken%2F42&bundleId=com.glimmerbay.spintops";
  EXPECT_EQ(status.Bodies(), std::vector<std::string>{common + "&version=1.0.0&platform=Android"});
  EXPECT_EQ(scene.Bodies(), std::vector<std::string>{common + "&platform=Android"});
  EXPECT_EQ(sequence.Bodies(), std::vector<std::string>{common + "&platform=Android"});

  EXPECT_TRUE(TMKSettings::IsAdvertisementsEnabled());
  EXPECT_TRUE(TMKSettings::IsCrossPromoEnabled());
  EXPECT_TRUE(PWSettings::IsTestModeEnabled());
  const auto& entries = TMKSettings::Instance()->AdvertisementSequence;
  EXPECT_FALSE(entries[0].Use);
  EXPECT_EQ(entries[0].AdType, AdTypes::CrossPromo);
  EXPECT_EQ(entries[0].SequenceID, 0);
  EXPECT_TRUE(entries[1].Use);
  EXPECT_EQ(entries[1].AdType, AdTypes::Both);
  EXPECT_FALSE(entries[2].Use);
  EXPECT_EQ(entries[2].AdType, AdTypes::CrossPromo);
  EXPECT_EQ(Sequences(), (std::vector<RewardedAdSequence>{{true, 0, RewardedAdSequence::AdvertType::VUNGLEREWARDEDVIDEO,
                                                           RewardedAdSequence::AdvertType::VANTORADSREWARDEDVIDEO}}));
  EXPECT_EQ(log.Count(Log::Level::Info,
                      "Server advert configuration applied: adverts on, cross-promotion on, test mode on; scene "
                      "entries changed: 3 (MainMenu, GamePlay); rewarded sequences added: 1"),
            1);
  EXPECT_EQ(Errors(""), 0);
  // Once per launch.
  EXPECT_FALSE(TMK_Initializer::PlaceForLaunch());
}

TEST_F(InitializerTest, NothingIsPlacedWithoutAServerOrWithPlainHttpElsewhere) {
  TMKSettings::Instance()->AdConfigServer = "";
  EXPECT_FALSE(TMK_Initializer::PlaceForLaunch());
  TMKSettings::Instance()->AdConfigServer = "http://ads.example.com";
  EXPECT_FALSE(TMK_Initializer::PlaceForLaunch());
  // A count of 1 after both attempts means the empty address is passed over without this error.
  EXPECT_EQ(Errors("Advert configuration server not used: plain HTTP is only allowed to a loopback address"), 1);
  RunFrames(5);
  EXPECT_EQ(status.Hits() + sequence.Hits(), 0);
  EXPECT_EQ(World::Get().FindObjectOfType<TMK_Initializer>(), nullptr);
}

// The reply is well-formed JSON with usable flags, yet the word "Invalid" in its note makes it a
// refusal. Adverts therefore stay on despite showAds 0 and test mode stays on, but
// cross-promotion, switched on beforehand, must end up off.
TEST_F(InitializerTest, StatusReplyWithInvalidAnywhereStopsTheChain) {
  PWSettings::SetTestMode(true);
  TMKSettings::SetCrossPromoEnabled(true);
  status.Set(R"({"showAds":0,"showCrossPromoAds":1,"note":"Invalid bundle for s3cr3t+token/42"})");
  TMK_Initializer* init = Place();
  init->StartCoroutine(init->FetchServerStatus(0));
  ASSERT_TRUE(RunFramesUntil([&] { return Errors("No record found for specified bundle ID:") == 1; }));
  // Gives a wrongly sent per-scene request time to arrive before its absence is checked.
  RunFrames(30);
  EXPECT_TRUE(TMKSettings::IsAdvertisementsEnabled());
  EXPECT_FALSE(TMKSettings::IsCrossPromoEnabled());
  EXPECT_TRUE(PWSettings::IsTestModeEnabled());
  EXPECT_EQ(scene.Hits(), 0);
  EXPECT_TRUE(log.AnyContaining("Invalid bundle for [signature]"));
  EXPECT_FALSE(Summarised());
  EXPECT_NE(World::Get().FindObjectOfType<TMK_Initializer>(), nullptr);
}

TEST_F(InitializerTest, AnEchoedSignatureIsMaskedWhateverItLooksLike) {
  // A signature that is part of its own mask, or repeats, is still masked once per echo.
  TMKSettings::Instance()->UserSignature = "signature";
  // The word also occurs inside the mask, so a replacement that searched its own output again
  // would mask the mask. The adjoining pair checks that the search goes on directly after a match.
  // TearDown looks for the usual signature, so the exact message below is what covers this one.
  status.Set("Invalid signature signaturesignature");
  TMK_Initializer* init = Place();
  init->StartCoroutine(init->FetchServerStatus(0));
  ASSERT_TRUE(RunFramesUntil([&] { return Errors("No record found for specified bundle ID:") == 1; }));
  EXPECT_TRUE(log.Contains(Log::Level::Error,
                           "No record found for specified bundle ID:Invalid [signature] [signature][signature]"));
}

// Flags absent from a readable reply count as 0 rather than "leave as it is". Test mode is
// switched on first so that turning it off can be seen.
TEST_F(InitializerTest, StatusWithOnlyShowAdsTurnsTheOthersOff) {
  PWSettings::SetTestMode(true);
  status.Set(R"({"showAds":1})");
  TMK_Initializer* init = Place();
  init->StartCoroutine(init->FetchServerStatus(0));
  ASSERT_TRUE(RunFramesUntil([&] { return Summarised(); }));
  EXPECT_TRUE(TMKSettings::IsAdvertisementsEnabled());
  EXPECT_FALSE(TMKSettings::IsCrossPromoEnabled());
  EXPECT_FALSE(PWSettings::IsTestModeEnabled());
  EXPECT_EQ(scene.Hits(), 1);
}

TEST_F(InitializerTest, StatusReplyThatIsNotJsonAppliesNothing) {
  status.Set("<html><body>502 upstream</body></html>");
  TMK_Initializer* init = Place();
  init->StartCoroutine(init->FetchServerStatus(0));
  ASSERT_TRUE(
      RunFramesUntil([&] { return Errors("Advert configuration reply could not be read (not valid JSON)") == 1; }));
  RunFrames(30);
  EXPECT_TRUE(TMKSettings::IsAdvertisementsEnabled());
  EXPECT_FALSE(TMKSettings::IsCrossPromoEnabled());
  EXPECT_EQ(scene.Hits(), 0);
  EXPECT_EQ(status.Hits(), 1);
}

TEST_F(InitializerTest, TheSummarySaysWhatWasReadAndWhyTheRestWasNot) {
  const std::string defaults = "in force until a reply says otherwise: adverts on, cross-promotion off, test mode off";
  struct Case {
    std::string statusReply, sequenceReply, summary;
  } cases[] = {
      {"<html>502</html>", R"({"AdsData":[{"AdType":"RewardedVideo","AdIndex":0,"PrimaryValue":6}]})",
       "Server advert configuration applied: switches not read (reply not readable: not valid JSON), " + defaults +
           "; rewarded sequences added: 1"},
      {"<html>502</html>", "<html>502</html>",
       "Server advert configuration not applied: switches not read (reply not readable: not valid JSON), " + defaults +
           "; rewarded sequences not read (reply not readable: not valid JSON)"},
      {"Invalid bundle", "No game",
       "Server advert configuration not applied: switches not read (the server has no record of this game), " +
           defaults + "; rewarded sequences not read (the server has no record of this game)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statusReply + " / " + c.sequenceReply);
    log.Clear();
    TMKSettings::SetCrossPromoEnabled(true);
    status.Set(c.statusReply);
    sequence.Set(c.sequenceReply);
    TMK_Initializer* init = Place();
    init->StartCoroutine(init->FetchServerStatus(0));
    init->StartCoroutine(init->FetchNetworkAdSequences(0));
    ASSERT_TRUE(RunFramesUntil([&] { return log.AnyContaining("Server advert configuration"); }));
    RunFrames(10);
    EXPECT_EQ(log.Count(Log::Level::Info, c.summary), 1);
    EXPECT_EQ(scene.Hits(), 0);
    DestroyImmediate(init->gameObject());
  }
}

TEST_F(InitializerTest, WithTheServerDownTheSummarySaysNothingWasReadOnceAndTheRetriesGoOn) {
  http.Stop();
  TMK_Initializer* init = Place(0.5f);
  init->StartCoroutine(init->FetchServerStatus(0));
  init->StartCoroutine(init->FetchNetworkAdSequences(0));
  ASSERT_TRUE(RunFramesUntil([&] { return Errors("**** Fetch Failed. Check internet Connection **** ERROR:") == 4; }));
  std::vector<std::string> summaries;
  for (const Log::Entry& e : log.Entries()) {
    if (e.message.starts_with("Server advert configuration")) summaries.push_back(e.message);
  }
  ASSERT_EQ(summaries.size(), 1u) << "summed up once, not after every retry";
  const std::string& line = summaries[0];
  const std::string kFailed = "(transfer failed: ";
  EXPECT_TRUE(line.starts_with("Server advert configuration not applied: switches not read " + kFailed)) << line;
  EXPECT_NE(line.find("; asking again every 0.5 s), in force until a reply says otherwise: adverts on, "
                      "cross-promotion off, test mode off; rewarded sequences not read (transfer failed: "),
            std::string::npos)
      << line;

  // The server comes back: the next retry reads it all, and says so.
  http.Start();
  ASSERT_TRUE(RunFramesUntil([&] { return World::Get().FindObjectOfType<TMK_Initializer>() == nullptr; }));
  EXPECT_EQ(log.Count(Log::Level::Info,
                      "Server advert configuration applied: adverts on, cross-promotion on, test mode on; scene "
                      "entries changed: 3 (MainMenu, GamePlay); rewarded sequences not read (transfer failed: " +
                          line.substr(line.rfind(kFailed) + kFailed.size())),
            1);
}

// The first two replies are both five characters long, but the Chinese one takes 15 bytes in
// UTF-8; both must give the same error. The expected texts are prefixes, so "No Data" is enough
// for the longer reply.
TEST_F(InitializerTest, PerSceneFailuresKeepTheEntriesAndTheObject) {
  struct Case {
    std::string reply, error;
  } cases[] = {
      {"abcde", "Inconsistent Data Returned."},
      {"数据未同步", "Inconsistent Data Returned."},
      {"No Data Synced for this platform", "No record found for specified bundle ID on current platform:No Data"},
      {"Invalid", "No record found for specified bundle ID on current platform:Invalid"},
      {R"({"AdsData":"MainMenu"})", "Advert configuration reply could not be read (no \"AdsData\" array)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // The error counts below cover everything captured, so an earlier round's error would spoil
    // them.
    log.Clear();
    scene.Set(c.reply);
    TMK_Initializer* init = Place();
    init->StartCoroutine(init->FetchSceneAdStatus(0));
    ASSERT_TRUE(RunFramesUntil([&] { return Errors(c.error) == 1; }));
    RunFrames(2);
    EXPECT_TRUE(TMKSettings::Instance()->AdvertisementSequence[0].Use);
    EXPECT_EQ(TMKSettings::Instance()->AdvertisementSequence[1].AdType, AdTypes::NetworkAd);
    EXPECT_EQ(World::Get().FindObjectOfType<TMK_Initializer>(), init);
    EXPECT_EQ(Errors(""), 1);
    // The object stays after a failure. Left in place, it could be the one the next round's
    // FindObjectOfType returns.
    DestroyImmediate(init->gameObject());
  }
}

TEST_F(InitializerTest, AnUnknownSceneChangesNothingAndTheRestStillApplies) {
  scene.Set(R"({"AdsData":[{"useIt":0,"sceneName":"Arena","adType":2},)"
            R"({"useIt":1,"sceneName":"GamePlay","adType":2},{"useIt":0,"sceneName":"GamePlay","adType":1}]})");
  TMK_Initializer* init = Place();
  init->StartCoroutine(init->FetchSceneAdStatus(0));
  ASSERT_TRUE(RunFramesUntil([&] { return World::Get().FindObjectOfType<TMK_Initializer>() == nullptr; }));
  const auto& entries = TMKSettings::Instance()->AdvertisementSequence;
  EXPECT_TRUE(entries[0].Use);
  EXPECT_EQ(entries[0].AdType, AdTypes::NetworkAd);
  EXPECT_FALSE(entries[1].Use);
  EXPECT_EQ(entries[1].AdType, AdTypes::CrossPromo);
  EXPECT_EQ(entries.size(), 3u);
  EXPECT_TRUE(log.AnyContaining("scene entries changed: 2 (GamePlay)")) << "each changed scene named once";
}

TEST_F(InitializerTest, ARecordWithAnAdTypeOutOfRangeAppliesItsOnOffFlagOnly) {
  for (int adType : {7, -1}) {
    SCOPED_TRACE(adType);
    log.Clear();
    TMKSettings::Instance()->AdvertisementSequence = {{true, Scenes::MainMenu, AdTypes::NetworkAd, 0},
                                                      {true, Scenes::GamePlay, AdTypes::NetworkAd, 1},
                                                      {true, Scenes::MainMenu, AdTypes::Both, 2}};
    scene.Set(R"({"AdsData":[{"useIt":0,"sceneName":"MainMenu","adType":)" + std::to_string(adType) + "}]}");
    TMK_Initializer* init = Place();
    init->StartCoroutine(init->FetchSceneAdStatus(0));
    ASSERT_TRUE(RunFramesUntil([&] { return World::Get().FindObjectOfType<TMK_Initializer>() == nullptr; }));
    const auto& entries = TMKSettings::Instance()->AdvertisementSequence;
    EXPECT_FALSE(entries[0].Use);
    EXPECT_EQ(entries[0].AdType, AdTypes::NetworkAd) << "the type is ignored";
    EXPECT_FALSE(entries[2].Use);
    EXPECT_EQ(entries[2].AdType, AdTypes::Both);
    EXPECT_TRUE(entries[1].Use) << "another scene's entry";
    EXPECT_FALSE(TMKSettings::GetCurrentSceneAdStatus(Scenes::MainMenu));
    EXPECT_EQ(log.Count(Log::Level::Warning, "Advert configuration reply: scene MainMenu has adType " +
                                                 std::to_string(adType) +
                                                 ", which is no advert type; only its on/off flag is applied"),
              1);
    EXPECT_TRUE(log.AnyContaining("scene entries changed: 2 (MainMenu)"));
  }
}

// The lower-case name, Banner and the record without AdType are passed over. The two that match
// are both added in reply order although they share AdIndex 3; neither replaces the other. Alt 0
// gives false, and 7 gives true like any other non-zero value here.
TEST_F(InitializerTest, SequenceRecordsAreMatchedByExactName) {
  sequence.Set(R"({"AdsData":[
      {"AdType":"RewardedVideo","AdIndex":3,"PrimaryValue":6,"SecondaryValue":1,"Alt":0},
      {"AdType":"rewardedvideo","AdIndex":4,"PrimaryValue":1,"SecondaryValue":1,"Alt":1},
      {"AdType":"Banner","AdIndex":5,"PrimaryValue":1,"SecondaryValue":1,"Alt":1},
      {"AdIndex":6,"PrimaryValue":1},
      {"AdType":"RewardedVideo","AdIndex":3,"PrimaryValue":5,"SecondaryValue":2,"Alt":7}]})");
  TMK_Initializer* init = Place();
  init->StartCoroutine(init->FetchNetworkAdSequences(0));
  ASSERT_TRUE(RunFramesUntil([&] { return Summarised(); }));
  using AT = RewardedAdSequence::AdvertType;
  EXPECT_EQ(Sequences(), (std::vector<RewardedAdSequence>{{false, 3, AT::VUNGLEREWARDEDVIDEO, AT::ADMOBREWARDEDVIDEO},
                                                          {true, 3, AT::VANTORADSREWARDEDVIDEO, static_cast<AT>(2)}}));
  // Asking for 0 gives the first added record even though its AdIndex is 3.
  EXPECT_EQ(PWSettings::GetPrimaryRewardedVideoAdSequence(0), AT::VUNGLEREWARDEDVIDEO);
  EXPECT_TRUE(log.AnyContaining("rewarded sequences added: 2"));
}

TEST_F(InitializerTest, SequenceFailuresAreOneLineAndNeverRetried) {
  struct Case {
    std::string reply;
    int code;
    std::string error;
  } cases[] = {
      {"down", 503, "Please check you internet connection and try again :HTTP error 503"},
      {"No game with that bundle", 200, "Request Failed: No game with that bundle"},
      {"[]", 200, "Advert configuration reply could not be read (not a JSON object)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    log.Clear();
    sequence.Set(c.reply, c.code);
    // Hits accumulate over the rounds, so each one compares with its own starting count.
    const int before = sequence.Hits();
    TMK_Initializer* init = Place(0.2f);
    init->StartCoroutine(init->FetchNetworkAdSequences(0));
    ASSERT_TRUE(RunFramesUntil([&] { return Errors(c.error) == 1; }));
    // With a FetchDelay of 0.2 seconds, one second leaves room for several retries, so a single
    // extra hit shows that none was made.
    RunSeconds(1.0f);
    EXPECT_EQ(sequence.Hits(), before + 1);
    EXPECT_EQ(Errors(""), 1);
    EXPECT_TRUE(Sequences().empty());
    DestroyImmediate(init->gameObject());
  }
}

TEST_F(InitializerTest, StatusRetriesAfterFetchDelayUntilTheServerComesUp) {
  http.Stop();
  TMK_Initializer* init = Place(2.0f);
  init->StartCoroutine(init->FetchServerStatus(0));
  ASSERT_TRUE(RunFramesUntil([&] { return Errors("**** Fetch Failed. Check internet Connection **** ERROR:") == 1; }));
  const double firstFailure = Time::time();
  // AdConfigServer is left alone, so the restarted server has to answer at the same address as
  // before.
  http.Start();
  ASSERT_TRUE(RunFramesUntil([&] { return status.Hits() == 1; }));
  // Measured in engine time from the logged failure, so the 2-second FetchDelay must pass in full
  // before the second attempt.
  EXPECT_GE(Time::time() - firstFailure, 2.0);
  ASSERT_TRUE(RunFramesUntil([&] { return World::Get().FindObjectOfType<TMK_Initializer>() == nullptr; }));
  EXPECT_TRUE(TMKSettings::IsCrossPromoEnabled());
  EXPECT_EQ(scene.Hits(), 1);
}

TEST_F(InitializerTest, PerSceneTransferErrorRetriesWithItsOwnText) {
  scene.Set("busy", 500);
  TMK_Initializer* init = Place(0.5f);
  init->StartCoroutine(init->FetchSceneAdStatus(0));
  ASSERT_TRUE(RunFramesUntil(
      [&] { return Errors("**** Fetch Failed. Check internet Connection ** ERROR:HTTP error 500") == 1; }));
  scene.Set(R"({"AdsData":[{"useIt":0,"sceneName":"MainMenu","adType":0}]})");
  ASSERT_TRUE(RunFramesUntil([&] { return World::Get().FindObjectOfType<TMK_Initializer>() == nullptr; }));
  EXPECT_EQ(scene.Hits(), 2);
  EXPECT_FALSE(TMKSettings::Instance()->AdvertisementSequence[0].Use);
}

TEST_F(InitializerTest, AReplyThatNeverEndsTimesOutAndIsRetried) {
  {
    // Locked by hand because Set changes just the text and the code.
    std::lock_guard lock(status.mutex);
    status.never = true;
  }
  TMK_Initializer* init = Place(0.5f);
  // Limits the whole transfer. Bytes keep arriving every 20 ms, so a limit on idle time alone
  // would not end it. The second error below shows that the request was made again after the
  // timeout.
  init->RequestLimits.totalTimeoutMs = 300;
  init->StartCoroutine(init->FetchServerStatus(0));
  ASSERT_TRUE(RunFramesUntil([&] { return Errors("**** Fetch Failed. Check internet Connection **** ERROR:") == 2; }));
  EXPECT_TRUE(log.AnyContaining("timed out"));
  EXPECT_EQ(scene.Hits(), 0);
}

TEST_F(InitializerTest, APeerThatSpeaksNoHttpIsLoggedAsAnUnsupportedProtocolAndRetried) {
  NotHttpServer peer;
  TMKSettings::Instance()->AdConfigServer = peer.Url();
  TMK_Initializer* init = Place(0.5f);
  init->StartCoroutine(init->FetchServerStatus(0));
  const std::string failed =
      "**** Fetch Failed. Check internet Connection **** ERROR:unsupported protocol (Received "
      "HTTP/0.9 when not allowed)";
  ASSERT_TRUE(RunFramesUntil([&] { return log.Count(Log::Level::Error, failed) == 2; }));
  EXPECT_FALSE(log.AnyContaining("redirect"));
  EXPECT_TRUE(TMKSettings::IsAdvertisementsEnabled());
  EXPECT_FALSE(TMKSettings::IsCrossPromoEnabled());
}

// A failed certificate check is handled like any transfer failure: logged, then tried again after
// FetchDelay. Waiting for two errors shows that the retry does not relax the check.
TEST_F(InitializerTest, ASelfSignedServerFailsVerificationAndIsNeverAccepted) {
  CertificateFiles files = WriteSelfSignedCertificate(dataDir);
  TestHttpServer https(files.cert, files.key);
  Endpoint secureStatus;
  https.server().Post(kStatusPath, [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(secureStatus.mutex);
    secureStatus.bodies.push_back(req.body);
    res.set_content(R"({"showAds":1,"showCrossPromoAds":1})", "text/html");
  });
  https.Start();
  TMKSettings::Instance()->AdConfigServer = https.Url();
  TMK_Initializer* init = Place(0.5f);
  init->StartCoroutine(init->FetchServerStatus(0));
  ASSERT_TRUE(RunFramesUntil([&] { return Errors("**** Fetch Failed. Check internet Connection **** ERROR:") == 2; }));
  EXPECT_EQ(secureStatus.Hits(), 0) << "no form may reach a server that fails verification";
  EXPECT_FALSE(TMKSettings::IsCrossPromoEnabled());
  // The handler refers to secureStatus, a local that is destroyed before https, so the server has
  // to stop before the scope ends. The worker goes first so that no retry is still under way.
  WebWorker::Get().Shutdown();
  https.Stop();
}

TEST_F(InitializerTest, TheObjectWaitsForASequenceReplyStillOnItsWay) {
  {
    std::lock_guard lock(sequence.mutex);
    sequence.never = true;
  }
  Ref<TMK_Initializer> init = TMK_Initializer::PlaceForLaunch();
  // The sequence request has reached the server too, so it is the endless reply that holds it.
  ASSERT_TRUE(
      RunFramesUntil([&] { return scene.Hits() == 1 && sequence.Hits() == 1 && TMKSettings::IsCrossPromoEnabled(); }));
  RunFrames(30);
  EXPECT_TRUE(init) << "destroying it now would drop the sequence request";
  EXPECT_FALSE(Summarised());
  {
    std::lock_guard lock(sequence.mutex);
    sequence.never = false;
  }
  stopping = true;  // ends the endless reply; the request fails and is not retried
  ASSERT_TRUE(RunFramesUntil([&] { return !init; }));
  EXPECT_EQ(Errors("Please check you internet connection and try again :"), 1);
  EXPECT_TRUE(Summarised());
}

TEST_F(InitializerTest, ItOutlivesSceneLoadsUntilThePerSceneReplyArrives) {
  // The scene places nothing, so an object found after loading it must have survived the load.
  SceneManager::Register("ServerConfigEmpty", [] {});
  {
    std::lock_guard lock(sequence.mutex);
    sequence.never = true;  // keeps the object waiting across the loads
  }
  Ref<TMK_Initializer> init = TMK_Initializer::PlaceForLaunch();
  RunFrames(1);  // Start
  for (int load = 0; load < 3; ++load) {
    ASSERT_TRUE(SceneManager::LoadScene("ServerConfigEmpty"));
    RunFrames(2);
    EXPECT_TRUE(init) << "load " << load;
  }
  ASSERT_TRUE(RunFramesUntil([&] { return scene.Hits() == 1; }));
  // Breaks off the sequence reply, the last thing the object waits for, so that it can remove
  // itself.
  stopping = true;
  ASSERT_TRUE(RunFramesUntil([&] { return !init; }));
  SceneManager::Unregister("ServerConfigEmpty");
}

}  // namespace
