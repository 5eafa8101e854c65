/*
 * Checks how integer preferences travel between memory and preferences.json in the test's data
 * folder. Tests either set values and call Reload to force a fresh read, or write the file by hand
 * first and let the first GetInt load it. Files that cannot be used give defaults and one warning,
 * not a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/device/Preferences.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"
#include "tests/support/TestWorld.h"

namespace {

class PreferencesTest : public TestWorld {
 protected:
  std::string FilePath() const { return dataDir + "/preferences.json"; }
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  EXPECT_EQ(Preferences::GetInt("ConsentGiven", -1), -1);
  EXPECT_FALSE(Preferences::HasKey("ConsentGiven"));
  Preferences::SetInt("ConsentGiven", 1);
  Preferences::SetInt("Other", -7);
  Preferences::Reload();  // a new process reads the file again
  EXPECT_TRUE(Preferences::HasKey("ConsentGiven"));
  EXPECT_EQ(Preferences::GetInt("ConsentGiven"), 1);
  EXPECT_EQ(Preferences::GetInt("Other"), -7);
  // Parses the raw file to pin the stored format: one flat object, key to number. Comparing parsed
  // JSON leaves spacing and key order free.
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
  Preferences::DeleteAll();
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("B"));
  EXPECT_EQ(Preferences::GetInt("B", 9), 9);
}

TEST_F(PreferencesTest, AnUnreadableFileStartsEmptyWithAWarningAndIsReplacedOnTheNextSet) {
  // The explicit length keeps the zero bytes inside the string, where a plain literal would end at
  // the first one. The 18 bytes are the 17 written ones plus the literal's own terminator.
  ASSERT_TRUE(TextFile::Write(FilePath(), std::string("\x89PNG\r\n\x1a\n\0\0garbage", 18)));
  // Opened before the first GetInt, because that call reads the file and so logs the warning.
  Log::Capture log;
  EXPECT_EQ(Preferences::GetInt("ConsentGiven", 3), 3);
  EXPECT_EQ(log.Count(Log::Level::Warning,
                      "Preferences file " + FilePath() + " is ignored (not valid JSON); starting with empty preferences"),
            1);
  Preferences::SetInt("ConsentGiven", 0);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("ConsentGiven", 3), 0);
}

TEST_F(PreferencesTest, AFileOverOneMebibyteIsIgnoredWithAWarning) {
  // Valid JSON, only too long: a file of this size is not the game's.
  ASSERT_TRUE(TextFile::Write(FilePath(), R"({"ConsentGiven": 1, "Pad": ")" + std::string(1024 * 1024, ' ') + "\"}"));
  Log::Capture log;
  EXPECT_EQ(Preferences::GetInt("ConsentGiven", 3), 3);
  EXPECT_EQ(log.Count(Log::Level::Warning, "Preferences file " + FilePath() +
                                               " is ignored (larger than 1048576 bytes); starting with empty preferences"),
            1);
}

// The file is valid JSON throughout, so a bad value costs only its own key. Huge is 2^32 + 1,
// which would turn into 1 if it were cut to 32 bits; Negative is the lowest 32-bit integer and
// must still pass.
TEST_F(PreferencesTest, OnlyWholeNumbersThatFitAreRead) {
  ASSERT_TRUE(TextFile::Write(
      FilePath(), R"({"Good": 4, "Text": "1", "Fraction": 1.5, "Huge": 4294967297, "Negative": -2147483648})"));
  EXPECT_EQ(Preferences::GetInt("Good"), 4);
  EXPECT_EQ(Preferences::GetInt("Negative"), -2147483648);
  for (const char* key : {"Text", "Fraction", "Huge"}) {
    EXPECT_FALSE(Preferences::HasKey(key)) << key;
    EXPECT_EQ(Preferences::GetInt(key, 42), 42) << key;
  }
}

}  // namespace
