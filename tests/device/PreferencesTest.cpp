/*
 * Checks that preferences survive a restart and that a bad file on disk never stops the game. The
 * file is read on the first request, not at start, so a test puts its file in place, opens a
 * Log::Capture and then calls GetInt to set off the load. Reload stands in for a restart: values
 * held in memory are dropped and the next request reads the file again. Content that cannot be
 * used is moved aside under a new name, while something that is not a regular file stays where it
 * is and the values live in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/device/Preferences.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"
#include "tests/device/EndedProcess.h"
#include "tests/device/Fifo.h"
#include "tests/support/TestWorld.h"

namespace {

class PreferencesTest : public TestWorld {
 protected:
  std::string FilePath() const { return dataDir + "/preferences.json"; }
  // The damaged files kept aside.
  std::vector<std::string> KeptCopies() const {
    std::vector<std::string> copies;
    for (const auto& e : std::filesystem::directory_iterator(dataDir)) {
      if (e.path().filename().string().starts_with("preferences.json.broken-")) copies.push_back(e.path().string());
    }
    // A directory is listed in no fixed order; sorting makes the result repeatable.
    std::sort(copies.begin(), copies.end());
    return copies;
  }
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  EXPECT_EQ(Preferences::GetInt("ConsentGiven", -1), -1);
  EXPECT_FALSE(Preferences::HasKey("ConsentGiven"));
  Preferences::SetInt("ConsentGiven", 1);
  Preferences::SetInt("Other", -7);
  // Without this the checks below could be answered from memory and would prove nothing about the
  // file.
  Preferences::Reload();  // a new process reads the file again
  EXPECT_TRUE(Preferences::HasKey("ConsentGiven"));
  EXPECT_EQ(Preferences::GetInt("ConsentGiven"), 1);
  EXPECT_EQ(Preferences::GetInt("Other"), -7);
  // Reads the file directly, so the stored form is checked too: a flat object of numbers with no
  // wrapper around it.
  auto stored = nlohmann::json::parse(*TextFile::Read(FilePath()));
  EXPECT_EQ(stored, (nlohmann::json{{"ConsentGiven", 1}, {"Other", -7}}));
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllLastAcrossARestart) {
  Preferences::SetInt("A", 1);
  Preferences::SetInt("B", 2);
  Preferences::DeleteKey("A");
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("A"));
  EXPECT_EQ(Preferences::GetInt("B"), 2);
  // Reloaded again afterwards, as an emptied set that was not saved would bring B back.
  Preferences::DeleteAll();
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("B"));
  EXPECT_EQ(Preferences::GetInt("B", 9), 9);
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAsideAndANewOneStarts) {
  // The length is given because the text holds two NUL bytes; without it the string would end
  // after 8 bytes instead of 17.
  const std::string damaged("\x89PNG\r\n\x1a\n\0\0garbage", 17);
  ASSERT_TRUE(TextFile::Write(FilePath(), damaged));
  Log::Capture log;
  // This first request loads the file, finds it damaged and moves it aside, so the default comes
  // back.
  EXPECT_EQ(Preferences::GetInt("ConsentGiven", 3), 3);
  const std::vector<std::string> kept = KeptCopies();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(TextFile::Read(kept[0]), damaged) << "the damaged bytes were not kept as they were";
  EXPECT_EQ(log.Count(Log::Level::Warning, "Preferences file " + FilePath() + " is damaged (not valid JSON); kept as " +
                                               kept[0] + ", starting with empty preferences"),
            1);
  Preferences::SetInt("ConsentGiven", 0);
  // Shows that the new file is written under the usual name and reads back, while the kept copy
  // stays as it was.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("ConsentGiven", 3), 0);
  EXPECT_EQ(TextFile::Read(kept[0]), damaged) << "the next write replaced the kept copy";
}

TEST_F(PreferencesTest, AFileOverOneMebibyteIsKeptAsideWithAWarning) {
  // Valid JSON, only too long: a file of this size is not the game's.
  const std::string big = R"({"ConsentGiven": 1, "Pad": ")" + std::string(1024 * 1024, ' ') + "\"}";
  // The padding alone is 1048576 bytes and the JSON around it adds 30, so the file is just over
  // the limit. The stored 1 must not be returned even though it could be parsed.
  ASSERT_TRUE(TextFile::Write(FilePath(), big));
  Log::Capture log;
  EXPECT_EQ(Preferences::GetInt("ConsentGiven", 3), 3);
  ASSERT_EQ(KeptCopies().size(), 1u);
  EXPECT_EQ(log.Count(Log::Level::Warning, "Preferences file " + FilePath() +
                                               " is damaged (larger than 1048576 bytes); kept as " + KeptCopies()[0] +
                                               ", starting with empty preferences"),
            1);
  EXPECT_EQ(TextFile::Read(KeptCopies()[0]), big);
}

TEST_F(PreferencesTest, AFifoInPlaceOfTheFileIsNeverWaitedOnAndLeftAsItIs) {
  // The FIFO has no writer, so a plain blocking open for reading would hang here until the helper
  // thread frees it.
  Fifo fifo(FilePath());
  ASSERT_TRUE(fifo.Made());
  Log::Capture log;
  EXPECT_EQ(Preferences::GetInt("ConsentGiven", 3), 3);
  EXPECT_FALSE(fifo.WasWaitedOn()) << "the read waited on the FIFO";
  EXPECT_EQ(log.Count(Log::Level::Warning, "Preferences file " + FilePath() +
                                               " cannot be read (not a regular file); starting with empty preferences, "
                                               "the file is left untouched"),
            1);
  // This run's answers live in memory; the FIFO is not replaced.
  Preferences::SetInt("ConsentGiven", 1);
  // The answer comes from memory: saving by renaming a new file over the path would have replaced
  // the FIFO, which the next check rules out.
  EXPECT_EQ(Preferences::GetInt("ConsentGiven", 3), 1);
  EXPECT_TRUE(fifo.StillThere());
  EXPECT_TRUE(KeptCopies().empty());
}

TEST_F(PreferencesTest, OnlyWholeNumbersThatFitAreRead) {
  // 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32 bits; -2147483648 is the
  // smallest 32-bit value and must still be accepted.
  ASSERT_TRUE(TextFile::Write(
      FilePath(), R"({"Good": 4, "Text": "1", "Fraction": 1.5, "Huge": 4294967297, "Negative": -2147483648})"));
  EXPECT_EQ(Preferences::GetInt("Good"), 4);
  EXPECT_EQ(Preferences::GetInt("Negative"), -2147483648);
  for (const char* key : {"Text", "Fraction", "Huge"}) {
    // A value that cannot be taken counts as absent, so HasKey and the default agree with each
    // other.
    EXPECT_FALSE(Preferences::HasKey(key)) << key;
    EXPECT_EQ(Preferences::GetInt(key, 42), 42) << key;
  }
}

TEST_F(PreferencesTest, ValuesThatCannotBeTakenAreNamedInOneWarning) {
  // The keys are out of order here, but the warning names them alphabetically. The long text is
  // cut to its opening quote and 36 letters, which with the three dots makes 40 characters.
  ASSERT_TRUE(TextFile::Write(FilePath(), R"({"Good": 4, "Text": "1", "Fraction": 1.5, "Huge": 4294967297,
      "List": [1, 2], "Long": ")" + std::string(100, 'x') +
                                              "\"}"));
  Log::Capture log;
  EXPECT_EQ(Preferences::GetInt("Good"), 4);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, Log::Level::Warning);
  EXPECT_EQ(log.Entries()[0].message,
            "Preferences file " + FilePath() +
                ": 5 values ignored, not a whole number within range: \"Fraction\" (1.5), \"Huge\" (4294967297), "
                "\"List\" ([1,2]), \"Long\" (\"" +
                std::string(36, 'x') + "...), \"Text\" (\"1\")");
  // A file that is fine says nothing.
  Preferences::SetInt("Good", 5);
  Preferences::Reload();
  // Drops the first warning so that only the load after the rewrite is judged. It stays silent, so
  // the ignored values did not go back into the file.
  log.Clear();
  EXPECT_EQ(Preferences::GetInt("Good"), 5);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferencesTest, TemporaryFilesOfKilledRunsGoBeforeTheFirstWrite) {
  // The temporary file's name carries the id of the process that wrote it. An ended process's id
  // marks the file as abandoned, not as one that another run is still writing.
  const pid_t ended = EndedProcessId();
  ASSERT_GT(ended, 0);
  const std::string leftover = dataDir + "/.preferences.json." + std::to_string(ended) + ".tmp";
  ASSERT_TRUE(TextFile::Write(leftover, "{\"ConsentGiven\": 1"));
  // A read alone is enough to clear the leftover, and its half-written 1 is not taken as a value.
  EXPECT_EQ(Preferences::GetInt("ConsentGiven", 3), 3);
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST_F(PreferencesTest, AFileWrittenByTheLastReleaseLoadsWithNothingLost) {
  const std::string released = "{\n  \"ConsentGiven\": 1,\n  \"StoreItem.extra_time\": 2\n}\n";
  ASSERT_TRUE(TextFile::Write(FilePath(), released));
  Log::Capture log;
  EXPECT_EQ(Preferences::GetInt("ConsentGiven", 3), 1);
  EXPECT_EQ(Preferences::GetInt("StoreItem.extra_time", 0), 2);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_TRUE(KeptCopies().empty());
  // Stores the value the file already has, so the exact bytes must remain: keys in order, a
  // two-space indent and a newline at the end.
  Preferences::SetInt("ConsentGiven", 1);
  EXPECT_EQ(TextFile::Read(FilePath()), released) << "rewritten the same";
}

}  // namespace
