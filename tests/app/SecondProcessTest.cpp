#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <stb_image.h>
#include "app/Game.h"

#include "core/ComfortSettings.h"
#include "platform/device/Preferences.h"
#include "platform/device/TextFile.h"
#include "tests/device/EndedProcess.h"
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
  // Waits at most `seconds` for the process to end: its exit code (or 128 + signal), or
  // nothing when it was still running, in which case it is killed.
  std::optional<int> WaitWithin(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        std::erase(running_, pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    Wait(pid);
    return std::nullopt;
  }
  // Up to `seconds` for `text` to turn up in the file.
  bool WaitForText(const std::string& file, const std::string& text, int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
      if (ReadAll(file).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  static bool IsFifo(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
  }
  // True when no process holds the folder's lock any more.
  bool FolderFree() {
    int fd = ::open((dataDir + "/.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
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

// --show-fps shows the counter in the bottom-left corner of that run's window, and leaves the
// stored choice as it was.
TEST_F(SecondProcessTest, ShowFpsShowsTheCounterInItsRunOnly) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (the suite runs under xvfb-run)";
  // Gold pixels where the readout sits: 150 x 44 canvas units at (10, 6) from the bottom-left
  // corner, on the 540 x 960 window's half-scale canvas.
  auto goldInTheCorner = [&](const std::vector<std::string>& flags) {
    const std::string shot = dataDir + "/shot.png";
    std::vector<std::string> args{"--scene", "MainMenu", "--frames", "90", "--screenshot", shot};
    args.insert(args.end(), flags.begin(), flags.end());
    EXPECT_EQ(Wait(Start(args, dataDir + "/run.err")), 0) << ReadAll(dataDir + "/run.err");
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(shot.c_str(), &w, &h, &n, 4);
    EXPECT_NE(png, nullptr) << shot;
    if (!png) return -1;
    int gold = 0;
    for (int y = h - 25; y < h - 3; ++y) {
      for (int x = 5; x < 80 && x < w; ++x) {
        const unsigned char* p = png + (y * w + x) * 4;
        if (p[0] > 200 && p[1] > 150 && p[1] < 235 && p[2] < 120) ++gold;
      }
    }
    stbi_image_free(png);
    return gold;
  };
  const int without = goldInTheCorner({});
  const int with = goldInTheCorner({"--show-fps"});
  EXPECT_GT(with, 40) << "the counter is not drawn";
  EXPECT_GT(with, 4 * std::max(without, 1)) << with << " against " << without;
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey(ComfortSettings::kFrameCounterKey));
}

// A FIFO where the save and the preferences should be: the game never waits on it (with no
// writer at the other end, an open would wait for good), plays on, and leaves it as it is.
TEST_F(SecondProcessTest, AFifoInPlaceOfTheFilesNeverHoldsTheGame) {
  const std::string save = dataDir + "/SavedGame.json";
  const std::string preferences = dataDir + "/preferences.json";
  ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(preferences.c_str(), 0644), 0);
  pid_t game = Start({"--headless", "--frames", "120", "--scene", "MainMenu"}, dataDir + "/fifo.err");
  const std::optional<int> code = WaitWithin(game, 120);
  ASSERT_TRUE(code.has_value()) << "the game hung on the FIFO\n" << ReadAll(dataDir + "/fifo.err");
  EXPECT_EQ(*code, 0) << ReadAll(dataDir + "/fifo.err");
  EXPECT_NE(ReadAll(dataDir + "/fifo.err").find("Cannot read " + save + ": not a regular file"), std::string::npos)
      << ReadAll(dataDir + "/fifo.err");
  EXPECT_TRUE(IsFifo(save));
  EXPECT_TRUE(IsFifo(preferences));
}

TEST_F(SecondProcessTest, SigtermEndsARunOnAFifoPromptlyAndFreesTheFolder) {
  const std::string save = dataDir + "/SavedGame.json";
  ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0);
  const std::string err = dataDir + "/term.err";
  pid_t game = Start({"--headless"}, err);
  // Told to stop once it has started, or after a while if it never gets that far.
  WaitForText(err, "First frame after", 30);
  ::kill(game, SIGTERM);
  const std::optional<int> code = WaitWithin(game, 30);
  ASSERT_TRUE(code.has_value()) << "SIGTERM did not end the game\n" << ReadAll(err);
  EXPECT_EQ(*code, 0) << ReadAll(err);
  EXPECT_TRUE(IsFifo(save));
  EXPECT_TRUE(FolderFree());
}

TEST_F(SecondProcessTest, TemporaryFilesOfKilledRunsAreGoneAfterTheNextStart) {
  // What 39 runs killed in the middle of a save leave behind.
  std::vector<std::string> leftovers;
  for (int i = 0; i < 39; ++i) {
    const pid_t ended = EndedProcessId();
    ASSERT_GT(ended, 0);
    leftovers.push_back(dataDir + "/.SavedGame.json." + std::to_string(ended) + ".tmp");
    ASSERT_TRUE(TextFile::Write(leftovers.back(), std::string(4096, '{')));
  }
  pid_t game = Start({"--headless", "--frames", "30", "--scene", "MainMenu"}, dataDir + "/next.err");
  ASSERT_EQ(WaitWithin(game, 120), std::optional<int>(0)) << ReadAll(dataDir + "/next.err");
  for (const std::string& file : leftovers) EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

}  // namespace
