/*
 * Posts requests over loopback to a small HTTP server inside the test process and checks replies,
 * error texts, limits and aborts. A request handed to WebWorker runs in the background, but its
 * answer reaches the WebRequest only when a frame runs, so tests drive frames until it is done.
 * Server handlers run on other threads and share a mutex, a hit counter and a stop flag with the
 * test. Refused addresses are answered at once, and the last test uses a separate process to see
 * when libcurl is loaded.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebWorker.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace std::chrono_literals;

class WebTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The hit is counted after the body and type are stored, so a test that sees it finds both
    // written.
    http.server().Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      lastBody = req.body;
      lastType = req.get_header_value("Content-Type");
      ++hits;
      res.set_content("reply:" + req.get_param_value("b"), "text/plain");
    });
    http.server().Post("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("server broke", "text/plain");
    });
    // The reply is a body of known length, while /chunked below announces none and its size shows
    // only as bytes arrive. Both need n to be a number, as std::stoul throws otherwise.
    http.server().Post("/sized", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.get_param_value("n")), 'a'), "text/plain");
    });
    http.server().Post("/chunked", [](const httplib::Request& req, httplib::Response& res) {
      // The provider is called again and again after this handler has returned, so the count of
      // bytes left lives in a shared pointer.
      auto left = std::make_shared<std::size_t>(std::stoul(req.get_param_value("n")));
      res.set_chunked_content_provider("text/plain", [left](std::size_t, httplib::DataSink& sink) {
        // 1 MiB goes out as 16 pieces of 64 KiB; one byte more adds a 17th piece of a single byte.
        std::size_t n = std::min<std::size_t>(*left, 64 * 1024);
        if (n > 0 && !sink.write(std::string(n, 'b').data(), n)) return false;
        *left -= n;
        // Without this the chunked body would have no end and the provider would be called again.
        if (*left == 0) sink.done();
        return true;
      });
    });
    http.server().Post("/forever", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
        // One byte every 20 ms keeps the connection busy. It ends when the client has gone or
        // teardown sets the flag.
        if (stopping || !sink.write("x", 1)) return false;
        std::this_thread::sleep_for(20ms);
        return true;
      });
    });
    // Sends nothing and does not notice a client leaving: the handler keeps its thread until
    // teardown sets the flag.
    http.server().Post("/silent", [this](const httplib::Request&, httplib::Response&) {
      ++hits;
      while (!stopping) std::this_thread::sleep_for(10ms);
    });
    // 307 makes the client repeat the POST at the new address. Nothing speaks TLS on this port,
    // but the redirect should be refused before any connection.
    http.server().Post("/to-https", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("https://127.0.0.1:" + std::to_string(http.port()) + "/echo", 307);
    });
    http.server().Post("/to-any-address", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://0.0.0.0:" + std::to_string(http.port()) + "/echo", 307);
    });
    http.server().Post("/moved",
                       [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo", 307); });
    http.Start();
  }
  void TearDown() override {
    // Set first, or a /silent handler would loop on while the server is being stopped. The worker
    // goes before the server, and both before the world.
    stopping = true;
    WebWorker::Get().Shutdown();
    http.Stop();
    TestWorld::TearDown();
  }

  // A failed ASSERT leaves only this helper; the calling test is marked failed but carries on.
  void RunUntilDone(const WebRequest& request) {
    ASSERT_TRUE(RunFramesUntil([&] { return request.isDone(); }));
  }
  // Polls without running frames, so it can watch the server or the worker but never delivers an
  // answer.
  template <class F>
  static bool WaitFor(F condition) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    return condition();
  }
  // Takes a list, not a map, so that fields are added in the order written.
  WebForm Form(std::initializer_list<std::pair<const char*, std::string>> fields) {
    WebForm form;
    for (const auto& [k, v] : fields) form.AddField(k, v);
    return form;
  }

  TestHttpServer http;
  std::mutex mutex;
  std::string lastBody, lastType;  // of the last /echo request, under the mutex
  std::atomic<int> hits{0};
  std::atomic<bool> stopping{false};
};

TEST_F(WebTest, PostsUrlEncodedFieldsInOrderAndAnswersOnlyBetweenFrames) {
  WebRequest request = WebRequest::Post(http.Url("/echo"), Form({{"z", "a b&c=d"}, {"b", "开始"}, {"a", "1.0.0"}}));
  // The hit shows the request arrived, and the pause gives the reply time to come back. No frame
  // has run yet, so the request must still be open.
  ASSERT_TRUE(WaitFor([&] { return hits == 1; }));
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(request.isDone()) << "answers arrive on the main thread, between frames";
  RunUntilDone(request);
  std::lock_guard lock(mutex);
  // Order is as added, not sorted. A space becomes %20 rather than a plus, and each Chinese
  // character its three UTF-8 bytes.
  EXPECT_EQ(lastBody, "z=a%20b%26c%3Dd&b=%E5%BC%80%E5%A7%8B&a=1.0.0");
  EXPECT_EQ(lastType, "application/x-www-form-urlencoded");
  EXPECT_EQ(request.error(), "");
  EXPECT_EQ(request.text(), "reply:开始");
  EXPECT_EQ(request.responseCode(), 200);
}

class Fetcher : public Behaviour {
 public:
  std::string url, text;
  bool finished = false;
  Coroutine Fetch() {
    WebForm form;
    form.AddField("b", "awaited");
    // Being a local of the coroutine, the request lives on while the routine is suspended;
    // dropping it would abort the transfer.
    WebRequest request = WebRequest::Post(url, form);
    co_await request;
    text = request.text();
    finished = true;
  }
};

TEST_F(WebTest, RoutineAwaitsTheReply) {
  Fetcher* fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
  fetcher->url = http.Url("/echo");
  fetcher->StartCoroutine(fetcher->Fetch());
  RunFramesUntil([&] { return fetcher->finished; });
  EXPECT_TRUE(fetcher->finished);
  EXPECT_EQ(fetcher->text, "reply:awaited");
}

TEST_F(WebTest, WaitingUntilIdleHandsTheReplyToTheNextFrame) {
  WebRequest request = WebRequest::Post(http.Url("/echo"), Form({{"b", "next"}}));
  // Blocks until the transfer is over but runs no frame, so the reply is in and not yet handed
  // out.
  ASSERT_TRUE(WebWorker::Get().WaitUntilIdle(60s));
  EXPECT_FALSE(request.isDone());
  RunFrames(1);
  EXPECT_TRUE(request.isDone());
  EXPECT_EQ(request.text(), "reply:next");

  WebRequest hanging = WebRequest::Post(http.Url("/forever"), WebForm{});
  EXPECT_FALSE(WebWorker::Get().WaitUntilIdle(100ms)) << "a transfer still running";
}

TEST_F(WebTest, ManyRequestsAtOnceEachGetTheirOwnReply) {
  constexpr int kCount = 4;  // within the test server's listen backlog
  std::vector<WebRequest> requests;
  for (int i = 0; i < kCount; ++i)
    requests.push_back(WebRequest::Post(http.Url("/echo"), Form({{"b", std::to_string(i)}})));
  for (const WebRequest& r : requests) RunUntilDone(r);
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(requests[i].text(), "reply:" + std::to_string(i));
  EXPECT_EQ(hits, kCount);
}

TEST_F(WebTest, FailuresAreErrorTexts) {
  // The limit is inclusive: exactly 1048576 bytes pass and one more is refused, with or without an
  // announced length.
  const std::string mib = std::to_string(1 << 20), overMib = std::to_string((1 << 20) + 1);
  struct Case {
    std::string path, n, error;
    long code;
    std::size_t replySize;
  } cases[] = {
      {"/fail", "", "HTTP error 500", 500, 12},
      {"/sized", mib, "", 200, std::size_t{1} << 20},
      {"/sized", overMib, "reply larger than 1048576 bytes", 200, 0},
      {"/chunked", mib, "", 200, std::size_t{1} << 20},
      {"/chunked", overMib, "reply larger than 1048576 bytes", 200, 0},
      {"/moved", "", "", 200, 6},
      {"/to-https", "", "redirect to another scheme refused", 307, 0},
      {"/to-any-address", "", "plain HTTP is only allowed to a loopback address", 307, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.n);
    WebRequest request = WebRequest::Post(http.Url(c.path), Form({{"n", c.n}}));
    RunUntilDone(request);
    EXPECT_EQ(request.error().substr(0, c.error.size()), c.error);
    // An empty expected text is a prefix of anything, so the line above cannot catch an unexpected
    // error; this one does.
    EXPECT_EQ(request.error().empty(), c.error.empty()) << request.error();
    // An oversized reply still reports 200, as the status came before the body, and a refused
    // redirect reports its own 307.
    EXPECT_EQ(request.responseCode(), c.code);
    // An HTTP error keeps its body, such as the 12 bytes of /fail. For the other failures the text
    // is not checked.
    if (c.error.empty() || c.code >= 400) {
      EXPECT_EQ(request.text().size(), c.replySize);
    }
  }
}

TEST_F(WebTest, RefusedAddressesAnswerAtOnceWithoutATransfer) {
  struct Case {
    std::string url, error;
  } cases[] = {
      {"http://example.com/x", "plain HTTP is only allowed to a loopback address (use https)"},
      {"ftp://127.0.0.1/x", "unsupported scheme 'ftp'"},
      {"127.0.0.1/x", "not an absolute http or https address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    WebRequest request = WebRequest::Post(c.url, WebForm{});
    // No frame has run since Post, so the refusal was set right there.
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.error().substr(0, c.error.size()), c.error);
  }
  EXPECT_EQ(WebWorker::Get().ActiveCount(), 0u);
}

TEST_F(WebTest, NobodyListening) {
  WebRequest request = WebRequest::Post("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/x", WebForm{});
  RunUntilDone(request);
  EXPECT_NE(request.error(), "");
  // No status line was ever received, so the code stays 0.
  EXPECT_EQ(request.responseCode(), 0);
}

TEST_F(WebTest, AReplyThatNeverEndsTimesOut) {
  WebRequestLimits limits;
  // The server sends a byte every 20 ms, so only a limit on the whole transfer can end this, not
  // one on idle time.
  limits.totalTimeoutMs = 300;
  WebRequest request = WebRequest::Post(http.Url("/forever"), WebForm{}, limits);
  RunUntilDone(request);
  EXPECT_EQ(request.error(), "timed out: no complete answer within 300 ms");
}

TEST_F(WebTest, LimitedTransfersGiveUpOnASilentServerAtTheLimit) {
  // The request's own limits (10 s to connect, 30 s in all) give way to the lower one.
  WebWorker::Get().LimitTransfers(300ms);
  WebRequest request = WebRequest::Post(http.Url("/silent"), WebForm{});
  // Far below the request's own 30 s, so passing shows that the worker's limit took hold.
  ASSERT_TRUE(WebWorker::Get().WaitUntilIdle(300ms + 2s)) << "a silent server held the transfer past the limit";
  RunFrames(1);
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.error(), "timed out: no complete answer within 300 ms");

  // A request's own lower limit stays; lifted, the limit no longer applies.
  WebRequestLimits quick;
  // The lower of the two counts: 200 ms against the worker's 300 ms.
  quick.totalTimeoutMs = 200;
  WebRequest quicker = WebRequest::Post(http.Url("/silent"), WebForm{}, quick);
  RunUntilDone(quicker);
  EXPECT_EQ(quicker.error(), "timed out: no complete answer within 200 ms");
  WebWorker::Get().LimitTransfers({});
  WebRequestLimits patient;
  // Above the former 300 ms on purpose: timing out at 900 ms proves the limit is gone.
  patient.totalTimeoutMs = 900;
  WebRequest waiting = WebRequest::Post(http.Url("/silent"), WebForm{}, patient);
  RunUntilDone(waiting);
  EXPECT_EQ(waiting.error(), "timed out: no complete answer within 900 ms");
}

TEST_F(WebTest, APeerThatSpeaksNoHttpIsAnUnsupportedProtocolNotARefusedRedirect) {
  NotHttpServer peer;
  WebRequest request = WebRequest::Post(peer.Url("/status"), WebForm{});
  RunUntilDone(request);
  // libcurl reports this with the same error code as a redirect to a scheme that is not allowed,
  // so the two texts must be told apart.
  EXPECT_EQ(request.error(), "unsupported protocol (Received HTTP/0.9 when not allowed)");
  EXPECT_EQ(request.text(), "");
}

TEST_F(WebTest, SelfSignedCertificateIsRefused) {
  CertificateFiles files = WriteSelfSignedCertificate(dataDir);
  TestHttpServer https(files.cert, files.key);
  bool served = false;
  https.server().Post("/echo", [&](const httplib::Request&, httplib::Response& res) {
    served = true;
    res.set_content("accepted", "text/plain");
  });
  https.Start();
  WebRequest request = WebRequest::Post(https.Url("/echo"), WebForm{});
  RunUntilDone(request);
  EXPECT_NE(request.error(), "");
  EXPECT_EQ(request.text(), "");
  // The handshake has to fail before the request is sent, so the handler is never reached.
  EXPECT_FALSE(served);
}

TEST_F(WebTest, DroppingARunningRequestAbortsIt) {
  {
    WebRequest request = WebRequest::Post(http.Url("/forever"), WebForm{});
    ASSERT_TRUE(WaitFor([&] { return hits == 1; }));
    EXPECT_EQ(WebWorker::Get().ActiveCount(), 1u);
  }
  // The handle is gone, but the worker ends the transfer in the background, so the count is
  // polled.
  EXPECT_TRUE(WaitFor([] { return WebWorker::Get().ActiveCount() == 0; }));
}

TEST_F(WebTest, ShutdownWhileARequestRunsAndStartAgain) {
  WebRequest hanging = WebRequest::Post(http.Url("/forever"), WebForm{});
  ASSERT_TRUE(WaitFor([&] { return hits == 1; }));
  WebWorker::Get().Shutdown();
  EXPECT_EQ(WebWorker::Get().ActiveCount(), 0u);
  RunFrames(3);
  // Shutdown gives a running request no answer, not even an error.
  EXPECT_FALSE(hanging.isDone());

  // No explicit restart: posting again is enough to get the worker going.
  WebRequest next = WebRequest::Post(http.Url("/echo"), Form({{"b", "again"}}));
  RunUntilDone(next);
  EXPECT_EQ(next.text(), "reply:again");
}

// In a process of its own: libcurl is not loaded until the first web address is read.
TEST(WebLibraryTest, LibcurlIsOpenedByTheFirstWebAddressReadAndNotBefore) {
  // This style starts the test program afresh for the child, so a libcurl loaded by earlier tests
  // is not inherited as it would be by a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // RTLD_NOLOAD only asks whether the library is already in. The child exits with 0 if it was
  // absent before, the address was accepted, and it is present afterwards.
  EXPECT_EXIT(
      {
        auto loaded = [] { return ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr; };
        const bool before = loaded();
        const std::string refusal = WebAddress::Check("https://example.org/config");
        std::exit(!before && refusal.empty() && loaded() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
