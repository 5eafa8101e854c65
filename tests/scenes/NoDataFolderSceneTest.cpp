#include <gtest/gtest.h>

#include <filesystem>

#include "platform/device/DataFolder.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

// A device whose Java half handed in no data folder: the game plays on in memory and the
// player is told, as for a folder that cannot be written.
class NoDataFolderSceneTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    DataFolder::SetOverride("");
    DataFolder::RequireHandedIn();
  }
  Log::Capture log;
};

TEST_F(NoDataFolderSceneTest, TheMenuPlaysOnInMemoryWithOneLineAndTheNotice) {
  Load("MainMenu");
  const std::string card = std::string(ProgressNotice::kObjectName) + "/Card";
  ASSERT_TRUE(Shown(card));
  EXPECT_EQ(GameObject::Find(card + "/Reason")->GetComponent<Text>()->text,
            "What you earn now is lost when the game closes (no data folder was handed in).");

  const bool vibration = SaveData::Instance->Vibration;
  ASSERT_TRUE(Click("MenuCanvas/MainMenu/VibrateButton"));
  EXPECT_EQ(SaveData::Instance->Vibration, !vibration) << "the choice holds for this run";
  RunSeconds(ProgressNotice::kFailureSeconds + 0.5f);
  EXPECT_FALSE(Shown(card));

  int warningsAndErrors = 0;
  for (const Log::Entry& e : log.Entries()) warningsAndErrors += e.level != Log::Level::Info;
  EXPECT_EQ(warningsAndErrors, 1);
  EXPECT_EQ(log.Count(Log::Level::Error,
                      "No data folder was handed in: progress is kept in memory only, until the game closes"),
            1);
  EXPECT_TRUE(std::filesystem::is_empty(dataDir)) << "no folder was guessed";
}

}  // namespace
