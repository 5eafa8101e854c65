#pragma once
// The real scenes by name on a 540 x 960 screen, a fresh session and host bridge, and the
// desktop host answering adverts, as in a desktop run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bridge/ReciveAndroidMsgUtil.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TMK_SaveLoad.h"
#include "monetization/Pursewise.h"
#include "platform/ads/AdvertService.h"
#include "platform/ads/VideoNetworkClient.h"
#include "platform/device/Input.h"
#include "platform/device/TextFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/java/DesktopHost.h"
#include "platform/ui/UITest.h"
#include "scenes/ProgressNotice.h"
#include "scenes/Scenes.h"
#include "tests/support/StoredRecord.h"
#include "tests/support/TestWorld.h"

class ScreensFixture : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    RegisterScenes();
  }

  // A stored progress record, as an earlier run left it.
  static void StoreProgress(const std::function<void(SaveData&)>& edit) {
    SaveData::Instance = std::make_unique<SaveData>();
    edit(*SaveData::Instance);
    TMK_SaveLoad::SaveProgress();
    SaveData::Instance.reset();
  }

  void Load(const std::string& scene) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    RunFrames(2);
  }
  // Clicks a control by path; the event system handles it in the next frame.
  bool Click(const std::string& path) {
    bool shown = UITest::Click(path);
    RunFrames(2);
    return shown;
  }
  static bool Shown(const std::string& path) { return GameObject::Find(path) != nullptr; }
  // Runs until `scene` is active, at most `seconds`; true when it got there.
  bool RunUntilScene(const std::string& scene, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (SceneManager::ActiveSceneName() == scene) return true;
      RunFrames(1);
    }
    return SceneManager::ActiveSceneName() == scene;
  }
};
