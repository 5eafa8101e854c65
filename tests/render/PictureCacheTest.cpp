// Pictures made once: shared within a run, read back from the cache folder in the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/device/CacheFolder.h"
#include "platform/engine/Engine.h"
#include "platform/render/PictureCache.h"
#include "tests/support/TestWorld.h"

namespace {
class PictureCacheTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    CacheFolder::SetOverride(dataDir + "/cache");
  }
  // A 30 x 20 picture; counts how often it is painted.
  std::shared_ptr<Texture> Get(const std::string& key, std::uint32_t version = 1) {
    // The painter runs only when the cache has no usable picture, so the counter tells painting
    // apart from a read.
    return PictureCache::Get(key, version, [this] {
      ++painted;
      return PixelImage(30, 20, Color{1, 0.5f, 0, 1});
    });
  }
  // The next run: nothing kept in memory, the cache folder stays.
  void NextRun() {
    Engine::Get().Reset();
    // Set again after the reset so that the next run looks in the same folder as the last.
    CacheFolder::SetOverride(dataDir + "/cache");
  }
  // The iterator throws if the folder does not exist, so call this only after a picture has been
  // kept.
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dataDir + "/cache/pictures")) out.push_back(e.path());
    return out;
  }
  int painted = 0;
};

TEST_F(PictureCacheTest, APictureIsPaintedOncePerRunAndShared) {
  auto a = Get("tile");
  auto b = Get("tile");
  // Compares pointers: both calls must hand out the same Texture object, not two equal ones.
  EXPECT_EQ(a, b);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(a->width(), 30);
  EXPECT_EQ(a->height(), 20);
  Get("another tile");
  EXPECT_EQ(painted, 2);
}

TEST_F(PictureCacheTest, APictureNoOneHoldsIsLetGoAndReadBackWhenAskedAgain) {
  auto held = Get("tile");
  // The returned shared_ptr dies at the end of this statement, so the weak one expires unless the
  // cache itself holds on to the picture.
  std::weak_ptr<Texture> released = Get("another tile");
  EXPECT_TRUE(released.expired());
  EXPECT_EQ(Get("tile"), held);
  auto again = Get("another tile");
  EXPECT_EQ(painted, 2);  // read from the cache folder, not painted again
  EXPECT_EQ(again->width(), 30);
}

TEST_F(PictureCacheTest, TheNextRunReadsItsSizeFromTheCacheInsteadOfPainting) {
  Get("tile");
  NextRun();
  auto again = Get("tile");
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(again->width(), 30);
  EXPECT_EQ(again->height(), 20);
}

TEST_F(PictureCacheTest, ANewPainterVersionOrADamagedFilePaintsAgain) {
  Get("tile", 1);
  NextRun();
  Get("tile", 2);  // the painter changed
  EXPECT_EQ(painted, 2);
  NextRun();
  // Every kept file is cut to nothing and filled with text, so reading it as a picture has to
  // fail.
  for (const auto& file : Files()) std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a picture";
  auto remade = Get("tile", 2);
  EXPECT_EQ(painted, 3);
  EXPECT_EQ(remade->width(), 30);
  // A further run shows that the repainted picture replaced the damaged file, as the count stays
  // at 3.
  NextRun();
  Get("tile", 2);  // and kept good again
  EXPECT_EQ(painted, 3);
}

TEST_F(PictureCacheTest, AnUnwritableCacheFolderOnlyMeansPaintingEachRun) {
  // A plain file at this path keeps a folder from being created there.
  std::ofstream(dataDir + "/blocked") << "a file where the folder should be";
  CacheFolder::SetOverride(dataDir + "/blocked");
  EXPECT_EQ(Get("tile")->width(), 30);
  Engine::Get().Reset();
  CacheFolder::SetOverride(dataDir + "/blocked");
  EXPECT_EQ(Get("tile")->width(), 30);
  // Once for each of the two runs, since nothing could be kept between them.
  EXPECT_EQ(painted, 2);
}
}  // namespace
