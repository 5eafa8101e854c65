#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/device/DataFolder.h"
#include "platform/device/Preferences.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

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
    if (c.needsPermissions && ::geteuid() == 0) continue;
    const std::string folder = dataDir + "/" + c.folder;
    DataFolder::SetOverride(folder);
    Preferences::Reload();
    Log::Capture log;
    UseLikeAMatch();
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

  fs::remove(dataDir + "/blocked");
  for (int i = 0; i < 10; ++i) DataFolder::Path();
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(CreateFailures(log), 1);

  fs::remove_all(dataDir + "/blocked");
  MakeFile(dataDir + "/blocked");
  for (int i = 0; i < 10; ++i) DataFolder::Path();
  EXPECT_EQ(CreateFailures(log), 2) << "a new failure after the folder was made is news";
}

}  // namespace
