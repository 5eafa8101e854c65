/*
 * Checks that JSON assets load by their resource path and that unusable ones come back empty. The
 * fixture builds a small asset tree in the test's data folder and makes it the asset root, so
 * Resources::Load reads what WriteAsset has just written. A missing asset is silent, a broken one
 * logs a warning with its reason. The size and depth limits are tried from both sides: just over
 * in the parameterised cases, exactly at them in a test of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/device/Resources.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

class ResourcesTest : public TestWorld {
 protected:
  void SetUp() override {
    // The base set-up goes first because the lines below build on dataDir.
    TestWorld::SetUp();
    std::filesystem::create_directories(dataDir + "/assets/resources/Kit");
    Resources::SetAssetRoot(dataDir + "/assets");
  }
  void TearDown() override {
    // The root is static state, so it is set back before the base class cleans up; a later test
    // must not look in this test's folder.
    Resources::SetAssetRoot("");
    TestWorld::TearDown();
  }
  void WriteAsset(const std::string& path, const std::string& text) {
    ASSERT_TRUE(TextFile::Write(dataDir + "/assets/resources/" + path + ".json", text));
  }
};

TEST_F(ResourcesTest, AValidAssetLoadsByItsResourcePath) {
  WriteAsset("Kit/Settings", R"({"FadeDuration": 0.5, "Levels": [1, 2]})");
  auto asset = Resources::Load("Kit/Settings");
  ASSERT_TRUE(asset.has_value());
  EXPECT_EQ(*asset, (nlohmann::json{{"FadeDuration", 0.5}, {"Levels", {1, 2}}}));
}

TEST_F(ResourcesTest, AMissingAssetIsEmpty) {
  Log::Capture log;
  EXPECT_FALSE(Resources::Load("Kit/Nothing").has_value());
  // Kit exists as a folder but there is no Kit.json, so it counts as missing and logs nothing.
  EXPECT_FALSE(Resources::Load("Kit").has_value()) << "a folder is no asset";
  EXPECT_TRUE(log.Entries().empty()) << "callers decide whether a missing asset matters";
}

struct BadAsset {
  const char* name;
  std::string text;
  const char* reason;
  // GoogleTest finds this through the argument's type and prints the short name; otherwise a
  // failure would dump the whole text, over a mebibyte in one case.
  friend void PrintTo(const BadAsset& c, std::ostream* os) { *os << c.name; }
};

class BadAssets : public ResourcesTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(BadAssets, AreEmptyWithAWarningNamingTheReason) {
  WriteAsset("Kit/Broken", GetParam().text);
  Log::Capture log;
  EXPECT_FALSE(Resources::Load("Kit/Broken").has_value());
  EXPECT_EQ(log.Count(Log::Level::Warning, std::string("Resource Kit/Broken is ignored: ") + GetParam().reason), 1)
      << GetParam().name;
}

// Each text breaks a single rule. The padded one is valid JSON of 1048576 + 11 bytes, and the
// nested one is balanced and just one level too deep.
INSTANTIATE_TEST_SUITE_P(Cases, BadAssets,
                         ::testing::Values(BadAsset{"cut short", "{\"FadeDuration\": 0.5,", "not valid JSON"},
                                           BadAsset{"over 1 MiB",
                                                    "{\"Pad\": \"" + std::string(1024 * 1024, 'x') + "\"}",
                                                    "larger than 1048576 bytes"},
                                           BadAsset{"nested 33 deep", std::string(33, '[') + std::string(33, ']'),
                                                    "nested deeper than 32 levels"}),
                         CaseName());

TEST_F(ResourcesTest, AnAssetOfExactlyTheLimitsLoads) {
  // 31 arrays inside the outer object make 32 levels, the deepest that is accepted.
  std::string deep = std::string(31, '[') + std::string(31, ']');
  std::string text = "{\"Deep\": " + deep + ", \"Pad\": \"\"}";
  // Inserts before the closing quote and brace, so the filler lands inside the Pad string. Its
  // length is whatever the text still lacks, which makes the total exactly 1048576 bytes.
  text.insert(text.size() - 2, std::string(1024 * 1024 - text.size(), 'x'));
  ASSERT_EQ(text.size(), 1024u * 1024u);
  WriteAsset("Kit/Full", text);
  auto asset = Resources::Load("Kit/Full");
  ASSERT_TRUE(asset.has_value());
  EXPECT_TRUE(asset->contains("Deep"));
}

TEST_F(ResourcesTest, TheDefaultRootIsTheGamesAssetsFolder) {
  // An empty root selects the default. This test therefore reads the game's real assets and needs
  // them on disk.
  Resources::SetAssetRoot("");
  EXPECT_TRUE(std::filesystem::is_directory(Resources::AssetRoot() + "/resources")) << Resources::AssetRoot();
  EXPECT_TRUE(Resources::Load("PellamInteractive/Tamsel/TMKSettings").has_value());
}

}  // namespace
