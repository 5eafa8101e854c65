/*
 * Checks which folder the game's data goes to and how often a failure to make it is logged. Each
 * test points DataFolder at a path below its own dataDir, or at none, then asks for the folder
 * many times while a Log::Capture collects the messages. The override and the preferences are
 * reached through static calls, so their state outlasts a single statement: a test sets the
 * override first, reloads the preferences where it uses them, and opens the capture before the
 * first request it wants to count.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/device/DataFolder.h"
#include "platform/device/Preferences.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // An empty optional unsets the variable instead of setting it to an empty string. The name is
  // kept as a bare pointer, so it must outlive this object; string literals do.
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
  }
  // A variable that did not exist before is removed again, which differs from leaving it set to an
  // empty string.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class DataFolderTest : public TestWorld {
 protected:
  // The folder asked for the way a match asks: every frame, every save and preference.
  static void UseLikeAMatch() {
    for (int i = 0; i < 200; ++i) DataFolder::Path();
    for (int i = 0; i < 20; ++i) {
      DataFolder::Join("SavedGame.json");
      Preferences::SetInt("Count", i);
    }
  }
  // Counts by the start of the message only, so a failure for any path and any reason adds one.
  static int CreateFailures(const Log::Capture& log) {
    int n = 0;
    for (const Log::Entry& e : log.Entries()) n += e.message.starts_with("Cannot create the data folder ");
    return n;
  }
  static void MakeFile(const std::string& path) { ASSERT_TRUE(TextFile::Write(path, "not a folder\n")); }
};

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsReportedOnceHoweverOftenItIsAskedFor) {
  struct Case {
    const char* name;
    std::string folder;  // under the test's own folder
    const char* reason;
    bool needsPermissions;  // root makes folders in a read-only parent all the same
  };
  // One plain file named blocked serves the first two cases. The second expects the wording of the
  // first, although a bare mkdir on an existing file would answer EEXIST ("File exists").
  const Case cases[] = {
      {"a file where a parent folder should be", "blocked/data", "Not a directory", false},
      {"a file where the folder should be", "blocked", "Not a directory", false},
      {"a read-only parent", "readonly/data", "Permission denied", true},
  };
  MakeFile(dataDir + "/blocked");
  fs::create_directory(dataDir + "/readonly");
  ::chmod((dataDir + "/readonly").c_str(), 0555);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Root ignores the 0555 mode, so the folder would be made and no failure logged.
    if (c.needsPermissions && ::geteuid() == 0) continue;
    const std::string folder = dataDir + "/" + c.folder;
    DataFolder::SetOverride(folder);
    Preferences::Reload();
    Log::Capture log;
    UseLikeAMatch();
    // UseLikeAMatch asks for the path 200 times and then makes 20 joins and 20 preference writes;
    // all of that together may log one line.
    EXPECT_EQ(CreateFailures(log), 1);
    EXPECT_EQ(log.Count(Log::Level::Error, "Cannot create the data folder " + folder + ": " + c.reason), 1);
    EXPECT_EQ(DataFolder::Path(), folder) << "the path is still answered";
  }
  ::chmod((dataDir + "/readonly").c_str(), 0755);
}

TEST_F(DataFolderTest, TheFolderIsMadeOnceTheObstacleIsGoneAndANewFailureIsReportedAgain) {
  const std::string folder = dataDir + "/blocked/data";
  MakeFile(dataDir + "/blocked");
  DataFolder::SetOverride(folder);
  Log::Capture log;
  for (int i = 0; i < 10; ++i) DataFolder::Path();
  EXPECT_EQ(CreateFailures(log), 1);

  // With the file gone, both blocked and data below it can be made, so the next request has to try
  // again rather than remember the failure. The count stays at 1 because success logs no failure.
  fs::remove(dataDir + "/blocked");
  for (int i = 0; i < 10; ++i) DataFolder::Path();
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(CreateFailures(log), 1);

  // Puts the obstacle back after a success. The count of 2 shows that the success ended the
  // silence about failures, and that ten more requests add one line, not ten.
  fs::remove_all(dataDir + "/blocked");
  MakeFile(dataDir + "/blocked");
  for (int i = 0; i < 10; ++i) DataFolder::Path();
  EXPECT_EQ(CreateFailures(log), 2) << "a new failure after the folder was made is news";
}

TEST_F(DataFolderTest, AFolderThatMustBeHandedInIsNeverGuessedAndThePreferencesLiveInMemory) {
  // Where a guess would look: neither may gain a file.
  const std::string home = dataDir + "/home", xdg = dataDir + "/xdg";
  fs::create_directories(home);
  fs::create_directories(xdg);
  // The first turn unsets XDG_DATA_HOME and the second sets it, so both places a desktop lookup
  // could fall back to are watched. Each turn resets the engine and expects its own single log
  // line.
  for (const std::optional<std::string>& xdgValue : {std::optional<std::string>(), std::optional(xdg)}) {
    SCOPED_TRACE(xdgValue ? "with XDG_DATA_HOME" : "with only HOME");
    Engine::Get().Reset();
    ScopedEnv homeVar("HOME", home), xdgVar("XDG_DATA_HOME", xdgValue);
    DataFolder::SetOverride("");
    DataFolder::RequireHandedIn();
    Preferences::Reload();
    Log::Capture log;
    UseLikeAMatch();
    EXPECT_EQ(DataFolder::Path(), "");
    EXPECT_EQ(DataFolder::Join("SavedGame.json"), "");
    // UseLikeAMatch stores 0 to 19 under Count, so 19 is its last write.
    EXPECT_EQ(Preferences::GetInt("Count"), 19) << "kept in memory";
    ASSERT_EQ(log.Entries().size(), 1u) << "one line says it all";
    EXPECT_EQ(log.Entries()[0].level, Log::Level::Error);
    EXPECT_EQ(log.Entries()[0].message,
              "No data folder was handed in: progress is kept in memory only, until the game closes");
    EXPECT_TRUE(fs::is_empty(home));
    EXPECT_TRUE(fs::is_empty(xdg));
  }

  // A folder handed in is used as it is.
  const std::string given = dataDir + "/files";
  // The override wins even though RequireHandedIn was called before. The preferences are reloaded
  // so that the next write goes to the new folder and not to memory.
  DataFolder::SetOverride(given);
  Preferences::Reload();
  Preferences::SetInt("Count", 1);
  EXPECT_EQ(DataFolder::Path(), given);
  EXPECT_TRUE(TextFile::Exists(given + "/preferences.json"));
}

TEST_F(DataFolderTest, WithoutAFolderHandedInTheDesktopUsesTheXdgDataFolder) {
  const std::string xdg = dataDir + "/xdg";
  ScopedEnv xdgVar("XDG_DATA_HOME", xdg);
  DataFolder::SetOverride("");
  // The game's own subfolder is added to XDG_DATA_HOME, and asking for the path is enough to
  // create it.
  EXPECT_EQ(DataFolder::Path(), xdg + "/spintops");
  EXPECT_TRUE(fs::is_directory(xdg + "/spintops"));
}

}  // namespace
