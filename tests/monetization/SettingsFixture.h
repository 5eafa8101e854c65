#pragma once
// A fresh facade world (no facade, fresh desktop advert services) with its own assets folder: PWSettings and TMKSettings load from it,
// and the device model is restored afterwards.
#include <filesystem>
#include <string>

#include "core/TMKSettings.h"
#include "monetization/PWSettings.h"
#include "monetization/Pursewise.h"
#include "platform/ads/AdvertService.h"
#include "platform/ads/VideoNetworkClient.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Resources.h"
#include "platform/device/TextFile.h"
#include "tests/support/TestWorld.h"

class SettingsFixture : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    assets = dataDir + "/assets";
    std::filesystem::create_directories(assets + "/resources/PellamInteractive/Pursewise");
    Resources::SetAssetRoot(assets);
  }
  void WriteAsset(const std::string& text) const {
    ASSERT_TRUE(TextFile::Write(assets + "/resources/PellamInteractive/Pursewise/PWSettings.json", text));
    PWSettings::Unload();
  }
  // The shipped asset instead of the test's own folder.
  static void UseShippedAssets() {
    Resources::SetAssetRoot("");
    PWSettings::Unload();
  }
  // Logging on, so the package's lines can be asserted.
  static void LogsOn() { PWSettings::Instance()->ShowLogs = true; }

  std::string assets;
};
