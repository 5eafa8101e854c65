/*
 * Checks that CacheFile returns stored bytes only when the file is whole and its version matches.
 * Tests store a small or large block through the fixture, then read the raw file, damage it and
 * write it back, so that Load and Check face exactly the bytes on disk. Both are expected to
 * reject the same damage; Load hands back the data, while Check reports only where it lies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/device/CacheFile.h"
#include "tests/support/TestWorld.h"

namespace {
using Bytes = std::vector<char>;

// A file that cannot be opened gives an empty vector, not an error.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next Load or Check opens it.
void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class CacheFileTest : public TestWorld {
 protected:
  std::string Path() const { return dataDir + "/made.cache"; }
  // Includes 0, 255 and the pair 127 and 128, where signed and unsigned bytes part ways.
  CacheFile::Bytes data{0, 1, 255, 127, 128, 12, 43, 7};
  bool Store(std::uint32_t version, const CacheFile::Bytes& bytes) const {
    return CacheFile::Store(Path(), version, bytes.data(), bytes.size());
  }
};

TEST_F(CacheFileTest, WhatIsStoredLoadsBackForItsVersionOnly) {
  ASSERT_TRUE(Store(3, data));
  EXPECT_EQ(CacheFile::Load(Path(), 3), data);
  EXPECT_FALSE(CacheFile::Load(Path(), 4));
  EXPECT_FALSE(CacheFile::Load(dataDir + "/missing.cache", 3));
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir), {}), 1);
  // Nothing is something too.
  ASSERT_TRUE(Store(3, {}));
  // The result holds an empty block, which differs from the empty result that means failure.
  EXPECT_EQ(CacheFile::Load(Path(), 3), CacheFile::Bytes{});
}

// Checked in pieces without being held: the answer is where the stored bytes lie.
TEST_F(CacheFileTest, ACheckedFileTellsWhereItsBytesLie) {
  CacheFile::Bytes large(200003);
  // i * 7 alone repeats every 256 bytes; the i / 251 term shifts the pattern, so byte 0 is 0 but
  // byte 256 is 1793 mod 256 = 1. A piece read twice or out of place therefore shows.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  ASSERT_TRUE(Store(3, large));
  const auto extent = CacheFile::Check(Path(), 3);
  ASSERT_TRUE(extent);
  EXPECT_EQ(extent->bytes, large.size());
  const Bytes file = ReadAll(Path());
  // The stored bytes run to the very end of the file. This is asserted first because the
  // comparison below walks the file without an end of its own.
  ASSERT_EQ(file.size(), extent->offset + extent->bytes);
  EXPECT_TRUE(std::equal(large.begin(), large.end(), file.begin() + static_cast<std::ptrdiff_t>(extent->offset),
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
  EXPECT_FALSE(CacheFile::Check(Path(), 4));
  // A byte changed past the first piece read.
  Bytes bad = file;
  // Flipping one bit keeps the length and header intact, so only a check over the contents can
  // notice it.
  bad[extent->offset + 150000] ^= 0x01;
  WriteAll(Path(), bad);
  EXPECT_FALSE(CacheFile::Check(Path(), 3));
}

TEST_F(CacheFileTest, ADamagedFileLoadsNothing) {
  ASSERT_TRUE(Store(3, data));
  const Bytes good = ReadAll(Path());
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  // Covers wrong lengths, a changed header and changed contents. Setting byte 23 to 0x7f makes the
  // stored count far larger than the 8 bytes present.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"header cut", [](Bytes& b) { b.resize(10); }},
      {"data cut", [](Bytes& b) { b.pop_back(); }},
      {"one byte too many", [](Bytes& b) { b.push_back(0); }},
      {"a byte flipped", [](Bytes& b) { b.back() ^= 0x40; }},
      {"another magic", [](Bytes& b) { b[0] = 'X'; }},
      {"a count far too large", [](Bytes& b) { b[16 + 7] = 0x7f; }},
      {"random text", [](Bytes& b) { b.assign(40, 'z'); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from the good file each time, so one kind of damage never hides behind another.
    Bytes bad = good;
    c.damage(bad);
    WriteAll(Path(), bad);
    EXPECT_FALSE(CacheFile::Load(Path(), 3));
    EXPECT_FALSE(CacheFile::Check(Path(), 3));
  }
}

TEST_F(CacheFileTest, AFolderThatCannotBeWrittenIsReportedAndLeavesNothing) {
  const std::string inMissingFolder = dataDir + "/no/such/folder/made.cache";
  EXPECT_FALSE(CacheFile::Store(inMissingFolder, 3, data.data(), data.size()));
  // Looks for the topmost missing folder, so even a partly created path would fail.
  EXPECT_FALSE(std::filesystem::exists(dataDir + "/no"));
}
}  // namespace
