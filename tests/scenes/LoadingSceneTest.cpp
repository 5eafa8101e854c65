/*
 * Steps the loading screen frame by frame and checks how its bar fills, that the switch to the
 * next scene starts once, how the music changes over on the way into gameplay, and where a missing
 * target leads. The target goes into GameManager's NextSceneToLoad before the loading scene is
 * loaded, and the tests then read the live TMK_LoadingScreen as frames run. The bar's arithmetic
 * is tested apart from any scene through the static NextFill, where exact frame times can be
 * given.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/TMK_LoadingScreen.h"
#include "kit/TMK_SFXController.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenFader.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

class LoadingSceneTest : public ScreensFixture {
 protected:
  // One frame of the loading screen as the player sees it.
  struct Moment {
    float fill;
    float progress;  // -1 before the load starts
    bool activating;
  };
  // Samples after each frame and stops at the first one without a loading screen, which means the
  // next scene has taken over. Eight seconds give at most 480 samples.
  std::vector<Moment> Watch(float seconds) {
    std::vector<Moment> out;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      RunFrames(1);
      // Looked up afresh each frame, because the scene switch takes the object away.
      auto* screen = FindObjectOfType<TMK_LoadingScreen>();
      if (!screen) break;
      out.push_back({screen->LoadingBar->fillAmount(), screen->Async ? screen->Async->progress() : -1.0f,
                     screen->LevelLoadComplete});
    }
    return out;
  }
};

TEST_F(LoadingSceneTest, BarFollowsTheLoadThenFillsAndActivationStartsOnce) {
  GameManager::Instance().NextSceneToLoad = Scenes::MainMenu;
  Load("LoadingScreen");
  std::vector<Moment> frames = Watch(8);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");

  int activationStarts = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    EXPECT_GE(frames[i].fill, frames[i - 1].fill);
    // Counts only the change from false to true. A flag that dropped and rose again would count
    // twice.
    if (frames[i].activating && !frames[i - 1].activating) {
      ++activationStarts;
      EXPECT_GE(frames[i].fill, 0.98f);
      EXPECT_GE(frames[i].progress, 0.9f);
    }
    // Below 0.8 the bar only ever eases toward the held-back progress of 0.9.
    if (frames[i - 1].fill < 0.8f && frames[i - 1].progress >= 0) {
      EXPECT_LE(frames[i].fill, 0.9f);
    }
  }
  EXPECT_EQ(activationStarts, 1);
  // The loop starts at the second sample, so a flag already set in the first would escape its
  // count.
  EXPECT_FALSE(frames.front().activating);
}

TEST_F(LoadingSceneTest, BarRuleFromFrameToFrame) {
  const float dt = 1.0f / 60.0f;
  struct Case {
    const char* what;
    float fill, progress, frameTime, expected;
  };
  // Below 0.8 the bar covers a share of the gap to the progress equal to the frame time: from 0.2
  // toward 0.9 in 1/60 s gives about 0.2117. From 0.8 on, the target is a full bar whatever the
  // progress: 0.8 + 0.2 * 5/60 is about 0.8167. The share stops at the whole gap, so long frames
  // do not overshoot.
  const Case cases[] = {
      {"eases toward the progress by the frame time", 0.2f, 0.9f, dt, 0.2f + 0.7f * dt},
      {"never passes a stalled progress", 0.5f, 0.5f, dt, 0.5f},
      {"a long frame moves at most to the progress", 0.3f, 0.6f, 2.0f, 0.6f},
      {"from 0.8 closes five frame times of the gap", 0.8f, 0.0f, dt, 0.8f + 0.2f * 5 * dt},
      {"a long frame closes the whole gap", 0.85f, 0.9f, 0.5f, 1.0f},
      {"a full bar stays full", 1.0f, 0.9f, dt, 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(TMK_LoadingScreen::NextFill(c.fill, c.progress, c.frameTime), c.expected, 1e-5f) << c.what;
  }
  // A load that stalls below 0.8 never lets the bar reach 0.8.
  float fill = 0;
  // One minute of frames: the fill creeps toward 0.7 without passing it.
  for (int i = 0; i < 60 * 60; ++i) fill = TMK_LoadingScreen::NextFill(fill, 0.7f, dt);
  EXPECT_LT(fill, 0.8f);
  // From 0.8 to 0.98 takes about half a second.
  fill = 0.8f;
  int frames = 0;
  while (fill < 0.98f) fill = TMK_LoadingScreen::NextFill(fill, 0.9f, dt), ++frames;
  // Each frame leaves 11/12 of the gap. Shrinking it from 0.2 to 0.02 takes 27 frames, which is
  // 0.45 s.
  EXPECT_NEAR(frames * dt, 0.45f, 0.05f);
}

TEST_F(LoadingSceneTest, EnteringGameplayFadesTheMenuMusicOutThenTheGameplayMusicIn) {
  // A bare scene with one object is enough here, since only the switch and the music are looked
  // at.
  SceneManager::Register("GamePlay", [] { GameObject::Create("Level"); });
  Load("MainMenu");
  TMK_SFXController* sound = TMK_SFXController::Instance().get();
  ASSERT_TRUE(sound);
  ASSERT_TRUE(sound->Initialized);
  GameManager::Instance().NextSceneToLoad = Scenes::GamePlay;
  ASSERT_TRUE(SceneManager::LoadSceneNow("LoadingScreen"));

  bool sawActivation = false;
  // Stays at -1 if the activation is never seen, and then the check for a volume above 0.9 fails.
  float firstFadeVolume = -1;
  for (int i = 0; i < 60 * 8 && SceneManager::ActiveSceneName() != "GamePlay"; ++i) {
    RunFrames(1);
    auto* screen = FindObjectOfType<TMK_LoadingScreen>();
    if (screen && screen->LevelLoadComplete && !sawActivation) {
      sawActivation = true;
      EXPECT_FALSE(sound->Initialized);
      // One frame into the fade the volume is still close to where the fade began.
      RunFrames(1);
      firstFadeVolume = sound->BGAudioSource->volume();
      // The screen fade starts together with the music fade.
      EXPECT_GT(ScreenFader::Instance()->alpha(), 0.0f);
    }
  }
  ASSERT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
  // The fade-out starts near full volume, whatever the menu music played at.
  EXPECT_GT(firstFadeVolume, 0.9f);
  // After the switch, the gameplay loop rises from silence toward its volume.
  RunSeconds(0.6f);
  EXPECT_EQ(sound->BGAudioSource->clip, sound->GamePlayMusic);
  RunSeconds(1.0f);
  EXPECT_NEAR(sound->BGAudioSource->volume(), sound->GamePlayVolume, 0.02f);
}

TEST_F(LoadingSceneTest, AMissingTargetSceneGoesBackToTheMenu) {
  SceneManager::Unregister("GamePlay");  // a build without the kit game
  GameManager::Instance().NextSceneToLoad = Scenes::GamePlay;
  Load("LoadingScreen");
  EXPECT_TRUE(RunUntilScene("MainMenu", 3.0f));
}

}  // namespace
