#include "platform/device/Browser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "tests/device/SdlVideo.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

// Puts a stand-in xdg-open first on PATH (SDL_OpenURL runs xdg-open on Linux): it adds a line
// with the arguments it was given to a file, so a test sees exactly what reached the system.
class BrowserTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    bin = fs::path(dataDir) / "bin";
    fs::create_directories(bin);
    opened = fs::path(dataDir) / "opened";
    {
      // One short write in append mode: lines of calls made together never mix.
      std::ofstream script(bin / "xdg-open");
      script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << opened.string() << "'\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath = path ? path : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath.c_str(), 1);
    TestWorld::TearDown();
  }
  // Everything the stand-in received ("<argument count>|<first argument>" a line), once its
  // last line is `url` or ten seconds have gone by; the record starts empty again.
  std::string ReceivedUpTo(const std::string& url) {
    const std::string last = "1|" + url + "\n";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string text;
    for (;;) {
      std::ifstream in(opened);
      std::stringstream read;
      read << in.rdbuf();
      text = read.str();
      if (text.ends_with(last) || std::chrono::steady_clock::now() >= until) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    fs::remove(opened);
    return text;
  }
  // What reached the stand-in before a marker address opened now: SDL returns only once
  // xdg-open runs, so anything an earlier call started comes first.
  std::string ReceivedBeforeAMarker() {
    const std::string marker = "https://example.com/marker";
    EXPECT_TRUE(Browser::OpenURL(marker));
    std::string text = ReceivedUpTo(marker);
    const std::string last = "1|" + marker + "\n";
    if (text.ends_with(last)) text.resize(text.size() - last.size());
    return text;
  }

  fs::path bin;
  fs::path opened;
  std::string oldPath;
};

TEST_F(BrowserTest, WebAddressesReachTheBrowserAsOneUntouchedArgument) {
  SdlVideo video;
  ASSERT_TRUE(video.ok);
  for (const std::string url : {"https://example.com/privacy?lang=zh&from=menu", "HTTP://Example.com",
                                "https://example.com/$(touch%20x);echo`id`|cat\"'"}) {
    Log::Capture log;
    EXPECT_TRUE(Browser::OpenURL(url)) << url;
    EXPECT_EQ(ReceivedUpTo(url), "1|" + url + "\n");
    EXPECT_TRUE(log.Entries().empty());
  }
}

TEST_F(BrowserTest, AnythingButAWebAddressIsRefused) {
  SdlVideo video;
  ASSERT_TRUE(video.ok);
  for (const std::string url :
       {"", "ftp://example.com/file", "file:///etc/passwd", "javascript:alert(1)", "mailto:player@example.com",
        "http://", "https:///privacy", "https://?q", "http//example.com", " https://example.com",
        "https://exa mple.com", "https://example.com/\n--help", "-https://example.com", "xhttps://example.com"}) {
    Log::Capture log;
    EXPECT_FALSE(Browser::OpenURL(url)) << url;
    ASSERT_EQ(log.Entries().size(), 1u) << url;
    EXPECT_EQ(log.Entries()[0].level, Log::Level::Warning);
    EXPECT_EQ(log.Entries()[0].message.rfind("OpenURL refused, not a web address: \"", 0), 0u);
    EXPECT_EQ(log.Entries()[0].message.find('\n'), std::string::npos);
  }
  EXPECT_EQ(ReceivedBeforeAMarker(), "");
}

TEST_F(BrowserTest, HeadlessRunsLogTheAddressInsteadOfOpeningIt) {
  Log::Capture log;
  EXPECT_FALSE(Browser::OpenURL("https://example.com/privacy"));
  EXPECT_TRUE(log.Contains(Log::Level::Info, "OpenURL (headless run, not opened): https://example.com/privacy"));
  SdlVideo video;
  ASSERT_TRUE(video.ok);
  EXPECT_EQ(ReceivedBeforeAMarker(), "");
}
