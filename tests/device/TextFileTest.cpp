/*
 * Checks reading, writing and deleting of text files against the real file system, inside the
 * folder that dataDir names. A test prepares the folder, makes the call, then looks at the result
 * and, where it matters, at the bytes on disk, the log and the full folder listing. The listing is
 * compared whole, so the tests that use it rely on an empty folder at the start, and one stray
 * temporary file fails them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"
#include "tests/device/Fifo.h"
#include "tests/device/FileSizeLimit.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

class TextFileTest : public TestWorld {
 protected:
  std::string PathOf(const std::string& name) const { return dataDir + "/" + name; }
  // Only the named files: a failed write leaves no temporary file behind.
  std::vector<std::string> FolderListing() const {
    // directory_iterator gives entries in no fixed order, so the names are sorted before a test
    // compares them with a literal list. Folders, links and dot files are listed too.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dataDir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(TextFileTest, WriteThenReadGivesTheSameBytes) {
  const std::string text = "{\n    \"Coins\": 5,\n    \"名字\": \"开\"\n}";
  ASSERT_TRUE(TextFile::Write(PathOf("a.json"), text));
  EXPECT_TRUE(TextFile::Exists(PathOf("a.json")));
  EXPECT_EQ(TextFile::Read(PathOf("a.json")), text);
  // The first text is longer than the five bytes of "short", so anything left of it past the new
  // end would show in the next read.
  ASSERT_TRUE(TextFile::Write(PathOf("a.json"), "short"));
  EXPECT_EQ(TextFile::Read(PathOf("a.json")), "short") << "a shorter text replaces the whole file";
  EXPECT_EQ(FolderListing(), (std::vector<std::string>{"a.json"}));
}

TEST_F(TextFileTest, MissingFilesReadAsEmptyAndDeleteIsQuiet) {
  Log::Capture log;
  EXPECT_FALSE(TextFile::Exists(PathOf("none")));
  EXPECT_FALSE(TextFile::Read(PathOf("none")).has_value());
  // Deleting what is not there counts as success, and the capture opened above shows that a
  // missing file is not worth a log entry.
  EXPECT_TRUE(TextFile::Delete(PathOf("none")));
  EXPECT_TRUE(log.Entries().empty());
  fs::create_directory(PathOf("folder"));
  EXPECT_FALSE(TextFile::Exists(PathOf("folder"))) << "a folder is not a text file";
}

TEST_F(TextFileTest, AFullDiskKeepsThePreviousFileWhole) {
  const std::string previous = "{ \"Coins\": 500 }";
  ASSERT_TRUE(TextFile::Write(PathOf("save.json"), previous));
  Log::Capture log;
  bool written = true;
  {
    // previous is 16 bytes long, so the limit is 20: enough for the old text, far too little for
    // the 4096 bytes written next. The block ends the limit's life before the checks below.
    FileSizeLimit limit(previous.size() + 4);
    written = TextFile::Write(PathOf("save.json"), std::string(4096, 'x'));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(TextFile::Read(PathOf("save.json")), previous);
  EXPECT_EQ(FolderListing(), (std::vector<std::string>{"save.json"}));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, Log::Level::Error);
  EXPECT_NE(log.Entries()[0].message.find(PathOf("save.json")), std::string::npos) << log.Entries()[0].message;
}

TEST_F(TextFileTest, WritesThatCannotHappenFailWithAnErrorAndTouchNothing) {
  struct Case {
    const char* what;
    std::string path;
  };
  fs::create_directory(PathOf("taken"));
  ASSERT_TRUE(TextFile::Write(PathOf("taken/keep.txt"), "kept"));
  const Case cases[] = {
      {"folder does not exist", PathOf("missing/save.json")},
      {"target is a folder", PathOf("taken")},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count of one entry from including the case before.
    Log::Capture log;
    EXPECT_FALSE(TextFile::Write(c.path, "new")) << c.what;
    ASSERT_EQ(log.Entries().size(), 1u) << c.what;
    EXPECT_EQ(log.Entries()[0].level, Log::Level::Error) << c.what;
    // rfind with position 0 can match only at the start, so this is a prefix test; the reason
    // after the colon is left open.
    EXPECT_EQ(log.Entries()[0].message.rfind("Cannot write " + c.path + ": ", 0), 0u) << log.Entries()[0].message;
  }
  EXPECT_TRUE(fs::is_directory(PathOf("taken")));
  EXPECT_EQ(TextFile::Read(PathOf("taken/keep.txt")), "kept");
  EXPECT_FALSE(fs::exists(PathOf("missing")));
  EXPECT_EQ(FolderListing(), (std::vector<std::string>{"taken"}));
}

TEST_F(TextFileTest, WhatIsNotARegularFileIsTurnedDownWithoutWaiting) {
  Fifo fifo(PathOf("fifo.json"));
  ASSERT_TRUE(fifo.Made());
  // Links are judged by what they lead to. Opening a FIFO to read can block until a writer comes,
  // and /dev/zero never ends, so both must be refused by kind and not by what a read returns.
  fs::create_symlink(PathOf("fifo.json"), PathOf("link-to-fifo.json"));
  fs::create_symlink("/dev/zero", PathOf("link-to-device.json"));
  for (const char* name : {"fifo.json", "link-to-fifo.json", "link-to-device.json"}) {
    TextFile::ReadResult read = TextFile::ReadAtMost(PathOf(name), 1024);
    EXPECT_EQ(read.status, TextFile::ReadResult::Status::Failed) << name;
    EXPECT_EQ(read.reason, "not a regular file") << name;
  }
  EXPECT_FALSE(fifo.WasWaitedOn());
}

TEST_F(TextFileTest, AWriteMakesItsTemporaryFileNewWhateverHoldsTheName) {
  // This must spell the temporary name exactly as Write does, for process 41 ".save.json.41.tmp";
  // with any other name the obstacles below would stand in nobody's way.
  const std::string temporary = PathOf(".save.json." + std::to_string(::getpid()) + ".tmp");
  ASSERT_TRUE(TextFile::Write(PathOf("elsewhere.json"), "not to be touched"));
  {
    // A FIFO under the name: opening it to write would wait for a reader.
    Fifo fifo(temporary);
    ASSERT_TRUE(fifo.Made());
    EXPECT_TRUE(TextFile::Write(PathOf("save.json"), "first"));
    EXPECT_FALSE(fifo.WasWaitedOn());
  }
  // A link under the name: writing through it would change another file.
  fs::create_symlink(PathOf("elsewhere.json"), temporary);
  EXPECT_TRUE(TextFile::Write(PathOf("save.json"), "second"));
  EXPECT_EQ(TextFile::Read(PathOf("save.json")), "second");
  EXPECT_EQ(TextFile::Read(PathOf("elsewhere.json")), "not to be touched");
  // The listing also shows that the planted link is gone and no temporary file took its place.
  EXPECT_EQ(FolderListing(), (std::vector<std::string>{"elsewhere.json", "save.json"}));
}

}  // namespace
