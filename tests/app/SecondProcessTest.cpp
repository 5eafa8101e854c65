#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Game.h"
#include "platform/device/TextFile.h"
#include "tests/support/TestWorld.h"

extern char** environ;

namespace {

// The real game as separate processes on one data folder.
class SecondProcessTest : public TestWorld {
 protected:
  void TearDown() override {
    for (pid_t pid : running_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    TestWorld::TearDown();
  }

  // Starts a headless copy on the test's folder; its standard error goes to `errFile`.
  pid_t Start(const std::vector<std::string>& extra, const std::string& errFile) {
    std::vector<std::string> args{SPINTOPS_BINARY, "--data-dir", dataDir};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(rc, 0);
    running_.push_back(pid);
    return pid;
  }
  // Waits for the process to end; its exit code, or 128 + signal.
  int Wait(pid_t pid) {
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    std::erase(running_, pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // A copy that runs until it is told to stop, once it has loaded its progress.
  pid_t StartRunning(const std::vector<std::string>& extra = {"--headless"}) {
    pid_t pid = Start(extra, dataDir + "/first.err");
    EXPECT_TRUE(WaitForSave()) << "the first copy never started its session";
    return pid;
  }
  // Up to a minute for `done` to hold, looking every 10 ms; answers the last look.
  static bool WaitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  bool WaitForSave() {
    return WaitUntil([save = dataDir + "/SavedGame.json"] { return std::filesystem::exists(save); });
  }
  std::string ReadAll(const std::string& path) { return TextFile::Read(path).value_or(""); }

 private:
  std::vector<pid_t> running_;
};

TEST_F(SecondProcessTest, ASecondCopyOnTheSameFolderSaysSoAndExitsWithItsOwnCode) {
  pid_t first = StartRunning();
  pid_t second = Start({"--headless", "--frames", "60"}, dataDir + "/second.err");
  EXPECT_EQ(Wait(second), kExitFolderInUse);
  // That one line is all it did: no session, so no load or save lines either.
  EXPECT_EQ(ReadAll(dataDir + "/second.err"),
            "spintops: another copy of the game is already running on " + dataDir + "\n");

  // Once the first copy is gone, however it went, the folder is free again.
  ::kill(first, SIGKILL);
  EXPECT_EQ(Wait(first), 128 + SIGKILL);
  pid_t third = Start({"--headless", "--frames", "60"}, dataDir + "/third.err");
  EXPECT_EQ(Wait(third), 0) << ReadAll(dataDir + "/third.err");
}

TEST_F(SecondProcessTest, QuittingStoresTheProgress) {
  pid_t game = StartRunning();
  // Whatever the file held is gone; the quit must write the session's record again.
  std::filesystem::remove(dataDir + "/SavedGame.json");
  ::kill(game, SIGTERM);
  EXPECT_EQ(Wait(game), 0) << ReadAll(dataDir + "/first.err");
  const std::string text = ReadAll(dataDir + "/SavedGame.json");
  EXPECT_NE(text.find("\"hashOfSaveData\""), std::string::npos) << text;
}

TEST_F(SecondProcessTest, LeavingTheScreenStoresTheProgress) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (the suite runs under xvfb-run)";
  if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "needs xdotool";
  // The menu saves only while it starts; after that nothing writes but leaving the screen.
  pid_t game = StartRunning({"--scene", "MainMenu"});
  const std::string window = dataDir + "/window.txt";
  ASSERT_EQ(std::system(("xdotool search --sync --pid " + std::to_string(game) + " > " + window).c_str()), 0);
  // The first frame runs every save of the start (the menu's and the selectors' Start); after
  // it, only leaving the screen writes.
  ASSERT_TRUE(WaitUntil([&] { return ReadAll(dataDir + "/first.err").find("First frame after") != std::string::npos; }))
      << ReadAll(dataDir + "/first.err");
  // In front first (other tests' windows share the display), then hidden, as the system
  // does when the game goes to the background; either step away from the front saves.
  const std::string id = ReadAll(window).substr(0, ReadAll(window).find('\n'));
  ASSERT_EQ(std::system(("xdotool windowfocus --sync " + id).c_str()), 0);
  std::filesystem::remove(dataDir + "/SavedGame.json");
  ASSERT_EQ(std::system(("xdotool windowunmap " + id).c_str()), 0);
  EXPECT_TRUE(WaitForSave()) << ReadAll(dataDir + "/first.err");
  ::kill(game, SIGTERM);
  EXPECT_EQ(Wait(game), 0);
}

}  // namespace
