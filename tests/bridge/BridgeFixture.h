#pragma once
// A fresh bridge in a loaded scene, the chosen host, and the log captured.
#include <memory>
#include <string>

#include "bridge/ReciveAndroidMsgUtil.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/java/DesktopHost.h"
#include "platform/java/HostMessage.h"
#include "tests/support/TestWorld.h"

class BridgeFixture : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    SceneManager::Register("BridgeScene", [] {});
    SceneManager::LoadSceneNow("BridgeScene");
  }
  // The host calls the receiver on "Util", as a phone's host does; delivered next frame.
  void HostCalls(const std::string& operation, const std::string& text) {
    HostMessage::Post("Util", operation, text);
    RunFrames(1);
  }
  int Errors() const {
    int n = 0;
    for (const Log::Entry& e : log.Entries()) n += e.level == Log::Level::Error;
    return n;
  }

  Log::Capture log;
};
