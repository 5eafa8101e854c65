/*
 * Checks two kit components outside a level: the notification manager, which keeps a single
 * instance, and the settings panel, which moves volumes between its sliders and the save record.
 * The components are created directly in a test world, and a frame runs before their first state
 * is checked.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "kit/TMK_GameSettings.h"
#include "kit/TMK_NotificationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/Slider.h"
#include "tests/support/TestWorld.h"

namespace {

class ScreensKitTest : public TestWorld {};

TEST_F(ScreensKitTest, SecondNotificationManagerRemovesItselfAndTheFirstReportsRegistration) {
  GameObject* first = GameObject::Create("Notices");
  first->AddComponent<TMK_NotificationManager>();
  GameObject::Create("Notices2")->AddComponent<TMK_NotificationManager>();
  // After this frame the extra component is gone; the first stays as Instance and is marked
  // persistent.
  RunFrames(1);
  EXPECT_EQ(TMK_NotificationManager::Instance->gameObject(), first);
  EXPECT_TRUE(first->IsPersistent());
  EXPECT_EQ(World::Get().FindObjectsOfType<TMK_NotificationManager>().size(), 1u);

  Log::Capture log;
  TMK_NotificationManager::Instance->DidFinishRegisterForRemoteNotificationEvent("token", "no network");
  EXPECT_TRUE(
      log.Contains(Log::Level::Info, "Request to register for remote notification finished. Error = no network."));
}

TEST_F(ScreensKitTest, SettingsPanelWithoutASoundControllerStillStoresAndHides) {
  GameObject* panel;
  Slider *music, *sfx;
  TMK_GameSettings* settings;
  {
    World::AwakeBatch batch;  // fields are set before the panel wakes, as a scene sets them
    panel = GameObject::Create("Settings");
    music = GameObject::Create("Music")->AddComponent<Slider>();
    sfx = GameObject::Create("SFX")->AddComponent<Slider>();
    settings = panel->AddComponent<TMK_GameSettings>();
    settings->MusicSlider = music;
    settings->SFXSlider = sfx;
  }
  RunFrames(1);
  // Shown: the sliders show the fresh record's volumes.
  EXPECT_FLOAT_EQ(music->value(), 1.0f);
  music->SetValue(0.3f);
  settings->SetMusicVolume();  // no controller: nothing to change, nothing fails
  sfx->SetValue(0.6f);
  // Saving reads the sliders themselves: 0.6 is stored although no call announced the change of
  // the effects slider.
  settings->SaveSettings();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(SaveData::Instance->MusicVolume, 0.3f);
  EXPECT_FLOAT_EQ(SaveData::Instance->SFXVolume, 0.6f);

  // Shown again to try the other way out: 0.9 is set but not saved, so discarding puts the slider
  // back to the stored 0.3 and leaves the record as it was.
  panel->SetActive(true);
  music->SetValue(0.9f);
  settings->DiscardSettings();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(music->value(), 0.3f);
  EXPECT_FLOAT_EQ(SaveData::Instance->MusicVolume, 0.3f);
}

}  // namespace
