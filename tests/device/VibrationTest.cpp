/*
 * Covers both paths of Vibrate, which are told apart by whether SDL video is up. Without video it
 * only logs; with video it starts SDL's haptic and controller subsystems and looks for a device.
 */
#include "platform/device/Vibration.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "tests/device/SdlVideo.h"
#include "tests/support/TestWorld.h"

using VibrationTest = TestWorld;

TEST_F(VibrationTest, HeadlessRunsLogAndNeverTouchTheHapticDevices) {
  // Guards the premise: video left running by another test would lead to the other path.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  Log::Capture log;
  Vibration::Vibrate();
  Vibration::Vibrate();
  EXPECT_EQ(log.Count(Log::Level::Info, "Vibrate (headless run, no device)"), 2);
  EXPECT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER), 0u);
}

TEST_F(VibrationTest, WithAWindowItLooksForDevicesAndLogsWhenThereAreNone) {
  for (int round = 0; round < 2; ++round) {  // a second SDL session must not use stale handles
    SdlVideo video;
    ASSERT_TRUE(video.ok);
    Log::Capture log;
    Vibration::Vibrate();
    EXPECT_NE(SDL_WasInit(SDL_INIT_HAPTIC), 0u);
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    bool controllers = false;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) controllers = controllers || SDL_IsGameController(i);
    // The machine may have real devices, so the exact message is expected only where SDL reports
    // neither haptics nor controllers.
    if (SDL_NumHaptics() == 0 && !controllers) {
      EXPECT_EQ(log.Count(Log::Level::Info, "Vibrate: no haptic device or controller with rumble"), 1);
      EXPECT_EQ(log.Entries().size(), 1u);
    } else {
      EXPECT_FALSE(log.Contains(Log::Level::Info, "Vibrate (headless run, no device)"));
    }
  }
}
