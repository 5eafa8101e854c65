#pragma once
// The real GamePlay scene with a seeded run: its level controller, its labels, a level by
// number as level selection starts it, steering by drags, and store purchases.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "kit/TMK_GameController.h"
#include "kit/TMK_StoreManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/ScreenFader.h"
#include "platform/ui/Text.h"
#include "tests/scenes/ScreensFixture.h"

class GamePlayFixture : public ScreensFixture {
 protected:
  static inline const std::string kGame = "GamePlayCanvas/";

  void SetUp() override {
    ScreensFixture::SetUp();
    Random::SetFixedSeed(1u);
  }
  void TearDown() override {
    ScreensFixture::TearDown();
    Random::SetFixedSeed(std::nullopt);
    Time::SetTimeScale(1);
  }
  static TMK_GameController* Controller() {
    GameObject* go = GameObject::FindWithTag("GameController");
    return go ? go->GetComponent<TMK_GameController>() : nullptr;
  }
  static std::string TextOf(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    Text* text = go ? go->GetComponent<Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // Level `level` as level selection starts it.
  void PlayLevel(int level) {
    GameManager::Instance().SessionStartScene = Scenes::LevelSelection;
    GameManager::Instance().CurrentLevel = level;
    Load("GamePlay");
  }
  // A drag on the touch panel from the middle of the screen towards `goal` on the table.
  void SteerTowards(const Transform& top, Vector3 goal) {
    Vector3 ahead = goal - top.position();
    ahead.y = 0;
    if (ahead.SqrMagnitude() < 1e-4f) return;
    ahead = ahead.Normalized();
    const Vector2 middle = Input::ScreenSize() * 0.5f;
    UITest::Drag(middle, middle + Vector2(ahead.x, -ahead.z) * 160, 4);
    RunFrames(6);
  }
  // After a press that leaves the level `left`: runs until a new level is up and the screen
  // fader has uncovered it, at most `seconds`; false if the loading screen came in between.
  bool RunUntilLevelInPlay(TMK_GameController* left, float seconds) {
    const Ref<TMK_GameController> old(left);
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      RunFrames(1);
      if (SceneManager::ActiveSceneName() == "LoadingScreen") return false;
      if (!old && Controller() && !ScreenFader::Instance()->IsBusy()) return true;
    }
    return false;
  }
  // Runs until `path` shows, at most `seconds`.
  bool RunUntilShown(const std::string& path, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !Shown(path); ++i) RunFrames(1);
    return Shown(path);
  }
  // Buys items by identifier through the store, as its cards and confirmation do.
  static void Buy(const std::vector<std::string_view>& identifiers) {
    TMK_StoreManager& store = *TMK_StoreManager::Instance;
    for (std::string_view id : identifiers) {
      for (int i = 0; i < static_cast<int>(store.VirtualItems.size()); ++i) {
        if (store.VirtualItems[static_cast<std::size_t>(i)].Identifier != id) continue;
        store.QueuePurchaseVirtualItem(i);
        store.ConfirmItemPurchase(TMK_StoreManager::kPurchaseLabel);
      }
    }
  }
};
