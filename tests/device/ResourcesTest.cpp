#include <gtest/gtest.h>

#include <filesystem>

#include "platform/device/Resources.h"
#include "platform/device/TextFile.h"
#include "platform/engine/Log.h"
#include "tests/support/TestWorld.h"

namespace {

class ResourcesTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    std::filesystem::create_directories(dataDir + "/assets/resources/Kit");
    Resources::SetAssetRoot(dataDir + "/assets");
  }
  void TearDown() override {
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
  EXPECT_FALSE(Resources::Load("Kit").has_value()) << "a folder is no asset";
  EXPECT_TRUE(log.Entries().empty()) << "callers decide whether a missing asset matters";
}

TEST_F(ResourcesTest, AnAssetThatIsNotJsonIsEmptyWithAWarning) {
  WriteAsset("Kit/Broken", "{\"FadeDuration\": 0.5,");
  Log::Capture log;
  EXPECT_FALSE(Resources::Load("Kit/Broken").has_value());
  EXPECT_EQ(log.Count(Log::Level::Warning, "Resource Kit/Broken is not valid JSON"), 1);
}

TEST_F(ResourcesTest, TheDefaultRootIsTheGamesAssetsFolder) {
  Resources::SetAssetRoot("");
  EXPECT_TRUE(std::filesystem::is_directory(Resources::AssetRoot() + "/resources")) << Resources::AssetRoot();
  EXPECT_TRUE(Resources::Load("PellamInteractive/Tamsel/TMKSettings").has_value());
}

}  // namespace
