#pragma once
// A fresh world with its own assets folder, from which PWSettings and TMKSettings load.
#include <filesystem>
#include <string>
#include <vector>

#include "core/TMKSettings.h"
#include "monetization/PWSettings.h"
#include "monetization/Pursewise.h"
#include "platform/ads/AdvertService.h"
#include "platform/ads/VideoNetworkClient.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Resources.h"
#include "platform/device/TextFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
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

// The shipped settings (test mode, logs on), the engine's advert service running as it does
// from start-up, a facade in the scene, and its completions counted.
class FacadeFixture : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    UseShippedAssets();
    AdvertService::Get();
    GameObject::Create("Pursewise")->AddComponent<Pursewise>();
    facade = Pursewise::Instance();
    Pursewise::AddOnRewardedVideoCompleted([this] { ++completions; });
  }
  // The package's lines, without their "Pursewise: " prefix.
  std::vector<std::string> PackageLines() const {
    std::vector<std::string> lines;
    for (const Log::Entry& e : log.Entries()) {
      if (e.message.starts_with("Pursewise: ")) lines.push_back(e.message.substr(11));
    }
    return lines;
  }
  int Lines(const std::string& message) const { return log.Count(Log::Level::Info, "Pursewise: " + message); }

  Pursewise* facade = nullptr;
  int completions = 0;
  Log::Capture log;
};
