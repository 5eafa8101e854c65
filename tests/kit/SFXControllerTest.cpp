/*
 * Drives the sound controller frame by frame and judges it two ways: by the state of its two
 * sources, and by what reaches a recorded output. Controller() builds the usual set-up and lets
 * its first frame pass; RunFrames and Watch then move time on while the tests read clip, volume
 * and Initialized. Mixer() reads the shared mixer, and Heard() measures the sound itself. Where a
 * test needs a second launch it calls Engine::Get().Reset() and builds a new controller, because
 * pointers taken before a reset must not be used after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TMK_SaveLoad.h"
#include "kit/TMK_SFXController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "sounds/SoundBank.h"
#include "tests/audio/DiskAudio.h"
#include "tests/support/TestWorld.h"

namespace {

using FadeType = TMK_SFXController::FadeType;

// One frame's sample of the music source. The two values belong together: a cross-fade uses one
// source for both loops, so a volume says little without the clip it was applied to.
struct Moment {
  float volume;
  std::shared_ptr<AudioClip> clip;
};

class SFXControllerTest : public TestWorld {
 protected:
  // The output is opened once and shared by the whole suite, then closed after the last test.
  static void SetUpTestSuite() { DiskAudio::Open(); }
  static void TearDownTestSuite() { DiskAudio::Close(); }
  // The controller as the splash scene places it, after its first frame.
  TMK_SFXController* Controller() {
    TMK_SFXController* c = TMK_SFXController::CreateDefault();
    SoundBank::Finish();  // every sound made, so what is played is heard at once
    // Start-up work that waits for the first frame is done when the pointer is handed out, so
    // callers already find the stored volumes in the mixer.
    RunFrames(1);
    return c;
  }
  // The music source after each of `frames` frames.
  std::vector<Moment> Watch(TMK_SFXController* c, int frames) {
    std::vector<Moment> out;
    for (int i = 0; i < frames; ++i) {
      // The frame runs before the sample, so entry 0 is the state one frame after the call. A test
      // that needs the state at the call itself has to read it first.
      RunFrames(1);
      out.push_back({c->BGAudioSource->volume(), c->BGAudioSource->clip});
    }
    return out;
  }
  static float Mixer(const char* parameter) {
    // If the lookup leaves the value alone, -1 comes back, which matches no volume expected in
    // these tests.
    float value = -1;
    AudioMixer::Main().GetFloat(parameter, value);
    return value;
  }
  // Root mean square of a short recording of 16-bit samples. The tests take exactly 0.0 as silence
  // and more than 300, about one percent of full scale, as sound.
  static double Heard(float seconds = 0.15f) { return DiskAudio::Rms(DiskAudio::Record(seconds)); }
};

TEST_F(SFXControllerTest, TheFirstControllerIsTheOneInstanceAndSurvivesSceneLoads) {
  // Read before a controller exists, so the true answer further down can only come from creating
  // one.
  EXPECT_FALSE(GameManager::Instance().IsSFXControllerAvailable());
  TMK_SFXController* first = Controller();
  EXPECT_EQ(TMK_SFXController::Instance().get(), first);
  EXPECT_TRUE(TMK_SFXControllerBase::Exists());
  EXPECT_TRUE(GameManager::Instance().IsSFXControllerAvailable());
  EXPECT_TRUE(first->gameObject()->IsPersistent());
  // The music runs before the second copy arrives, so a copy that restarted it or changed its
  // volume would show in the samples.
  first->PlayMusicLoop(SoundType::MenusMusic);

  // The next menu scene carries its own copy, which removes itself at once.
  SceneManager::Register("NextMenu", [] { TMK_SFXController::CreateDefault(); });
  SceneManager::LoadScene("NextMenu");
  // Five frames leave room for the load, the copy's waking and its removal; clip and volume must
  // hold through all of them.
  for (const Moment& m : Watch(first, 5)) {
    EXPECT_EQ(m.clip, first->MenusMusic);
    EXPECT_FLOAT_EQ(m.volume, first->MenusMusicVolume);
  }
  EXPECT_EQ(World::Get().FindObjectsOfType<TMK_SFXController>().size(), 1u);
  EXPECT_EQ(TMK_SFXController::Instance().get(), first);
  EXPECT_FALSE(TMK_SFXController::CreateDefault()) << "a copy made directly reads empty, too";
  EXPECT_TRUE(first->Initialized);
  EXPECT_TRUE(first->BGAudioSource->isPlaying());
  EXPECT_GT(Heard(), 300.0);

  // Destroyed on the spot rather than at the end of a frame, so the game manager's answer can be
  // checked in the next line.
  DestroyImmediate(first->gameObject());
  EXPECT_FALSE(GameManager::Instance().IsSFXControllerAvailable());
}

TEST_F(SFXControllerTest, FirstFrameStartsTheSessionAndAppliesTheStoredVolumes) {
  // Both parameters start at 0.2, a value neither launch expects, so a controller that left the
  // mixer alone would fail here.
  AudioMixer::Main().SetFloat("MusicVolume", 0.2f);
  AudioMixer::Main().SetFloat("SFXVolume", 0.2f);
  Controller();
  EXPECT_TRUE(GameManager::Instance().GameInitialized);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 1.0f);  // a fresh record
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), 1.0f);
  DestroyImmediate(TMK_SFXController::Instance()->gameObject());

  // The two volumes differ, so mixing up the music and effect parameters would show. They are
  // saved before the reset because the second launch has to read them back.
  SaveData::Instance->MusicVolume = 0.3f;
  SaveData::Instance->SFXVolume = 0.6f;
  TMK_SaveLoad::SaveProgress();
  Engine::Get().Reset();  // the next launch
  Controller();
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.3f);
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), 0.6f);
}

TEST_F(SFXControllerTest, MenuMusicStartsOnceAndKeepsRunningAtItsCurrentVolume) {
  TMK_SFXController* c = Controller();
  // Initialized does not mean that the controller is set up: it is still false after the first
  // frame and turns true when PlayMusicLoop starts the menu loop.
  EXPECT_FALSE(c->Initialized);
  c->PlayMusicLoop(SoundType::MenusMusic);
  EXPECT_TRUE(c->Initialized);
  EXPECT_EQ(c->BGAudioSource->clip, c->MenusMusic);
  EXPECT_FLOAT_EQ(c->BGAudioSource->volume(), c->MenusMusicVolume);
  EXPECT_TRUE(c->BGAudioSource->isPlaying());

  // Level selection, player selection and the loading screen ask again.
  c->BGAudioSource->SetVolume(0.42f);
  c->PlayMusicLoop(SoundType::MenusMusic);
  EXPECT_FLOAT_EQ(c->BGAudioSource->volume(), 0.42f);
  EXPECT_TRUE(c->BGAudioSource->isPlaying());

  // Anything but the two music loops is not music.
  c->PlayMusicLoop(SoundType::LevelComplete);
  EXPECT_EQ(c->BGAudioSource->clip, c->MenusMusic);
}

TEST_F(SFXControllerTest, GameplayMusicStartsWithoutTouchingVolumeOrTheMenuFlag) {
  TMK_SFXController* c = Controller();
  c->PlayMusicLoop(SoundType::MenusMusic);
  // Starting the menu loop sets a volume, but starting the gameplay loop does not: 0.33 must
  // remain, and so must the flag set by the menu loop.
  c->BGAudioSource->SetVolume(0.33f);
  c->PlayMusicLoop(SoundType::GamePlayMusic);
  EXPECT_EQ(c->BGAudioSource->clip, c->GamePlayMusic);
  EXPECT_FLOAT_EQ(c->BGAudioSource->volume(), 0.33f);
  EXPECT_TRUE(c->Initialized);
  EXPECT_TRUE(c->BGAudioSource->isPlaying());
}

TEST_F(SFXControllerTest, CrossFadeJumpsToFullFallsToGameplayVolumeThenRisesFromSilenceOnRealTime) {
  // Holds, for each time scale, how many frames the old clip lasted; the two counts are compared
  // at the end.
  std::vector<std::size_t> outFrames;
  for (float scale : {1.0f, 0.00001f}) {
    SCOPED_TRACE(scale);
    Engine::Get().Reset();
    TMK_SFXController* c = Controller();
    const float target = c->GamePlayVolume;
    c->PlayMusicLoop(SoundType::MenusMusic);
    Time::SetTimeScale(scale);  // the pause screen's time scale must not hold the fade

    c->CrossFadeMusicLoop(SoundType::GamePlayMusic);
    // The flag drops at the call, not at the end of the fade, so a later request for the menu
    // music counts as a new start.
    EXPECT_FALSE(c->Initialized);
    // The first step already ran: from 1, not from the menu volume, one step toward the target.
    const float step = 1.0f / c->SoundFadeDuration * Time::unscaledDeltaTime();
    // A straight blend from 1 to the target. With a target of 0.4 and a step of 0.02, for example,
    // it gives 1 - 0.6 * 0.02 = 0.988.
    EXPECT_NEAR(c->BGAudioSource->volume(), 1.0f + (target - 1.0f) * step, 1e-5);
    EXPECT_GT(c->BGAudioSource->volume(), c->MenusMusicVolume);

    float last = c->BGAudioSource->volume();
    const std::vector<Moment> path = Watch(c, 240);
    std::size_t i = 0;
    // Stops at the first frame with another clip, which leaves i as the number of frames sampled
    // on the menu music and last as its final volume. Until then the volume may not rise or drop
    // below the target.
    for (; i < path.size() && path[i].clip == c->MenusMusic; ++i) {
      EXPECT_LE(path[i].volume, last);
      EXPECT_GE(path[i].volume, target);
      last = path[i].volume;
    }
    // Without a switch i would equal path.size(), and the reads of path[i] below would run past
    // the end.
    ASSERT_LT(i, path.size()) << "the gameplay music never started";
    EXPECT_FLOAT_EQ(last, target);  // the fade-out ends at GamePlayVolume, not at silence
    // More than ten frames on the old clip shows a gradual fade and not a jump.
    EXPECT_GT(i, 10u);
    outFrames.push_back(i);

    EXPECT_EQ(path[i].clip, c->GamePlayMusic);
    EXPECT_LT(path[i].volume, 0.1f);  // the new clip starts from nearly silent
    // The rising half needs its own starting point: compared with the fade-out's last volume, the
    // nearly silent first frame would count as a fall.
    last = 0;
    for (; i < path.size(); ++i) {
      EXPECT_EQ(path[i].clip, c->GamePlayMusic);
      EXPECT_GE(path[i].volume, last);
      last = path[i].volume;
    }
    // Both halves have to fit into the 240 watched frames, so a much longer default fade would
    // need a longer watch.
    EXPECT_FLOAT_EQ(last, target);
    EXPECT_TRUE(c->BGAudioSource->isPlaying());
    EXPECT_FALSE(c->Initialized);
  }
  // Equal counts show that the fade steps on unscaled time. On scaled time the second pass would
  // hardly move within 240 frames.
  EXPECT_EQ(outFrames[0], outFrames[1]);
}

TEST_F(SFXControllerTest, CrossFadeToTheMenuMusicAlsoFadesOutAndInAndRunsOnThroughASceneLoad) {
  TMK_SFXController* c = Controller();
  c->PlayMusicLoop(SoundType::GamePlayMusic);
  c->CrossFadeMusicLoop(SoundType::MenusMusic);
  SceneManager::Register("MainMenu", [] {});
  // The load is requested while the fade-out is still under way; the fade survives it because the
  // controller's object is persistent.
  SceneManager::LoadScene("MainMenu");
  const std::vector<Moment> path = Watch(c, 240);
  EXPECT_EQ(path.front().clip, c->GamePlayMusic);
  EXPECT_EQ(path.back().clip, c->MenusMusic);
  // A cross-fade ends at GamePlayVolume even when it leads to the menu music. MenusMusicVolume is
  // applied by PlayMusicLoop alone.
  EXPECT_FLOAT_EQ(path.back().volume, c->GamePlayVolume);
  EXPECT_FALSE(c->Initialized);  // only PlayMusicLoop marks the menu loop as running
  EXPECT_GT(Heard(), 300.0);
}

TEST_F(SFXControllerTest, OverlappingCrossFadesBothRunToTheirEnd) {
  TMK_SFXController* c = Controller();
  c->PlayMusicLoop(SoundType::MenusMusic);
  c->CrossFadeMusicLoop(SoundType::GamePlayMusic);
  RunFrames(70);  // the first switch has happened; its fade-in is under way
  // If the switch had not happened yet, the second call would not overlap a fade-in and the checks
  // below would prove nothing.
  ASSERT_EQ(c->BGAudioSource->clip, c->GamePlayMusic);
  const float risingFrom = c->BGAudioSource->volume();
  c->CrossFadeMusicLoop(SoundType::GamePlayMusic);
  EXPECT_GT(c->BGAudioSource->volume(), risingFrom);  // the second fade-out jumps back up
  // Long enough for both fades to finish. They share one source, so the final clip and volume are
  // checked once neither is writing to it.
  RunFrames(300);
  EXPECT_EQ(c->BGAudioSource->clip, c->GamePlayMusic);
  EXPECT_FLOAT_EQ(c->BGAudioSource->volume(), c->GamePlayVolume);
  EXPECT_TRUE(c->BGAudioSource->isPlaying());
  // Neither fade may leave its routine behind in the scheduler.
  EXPECT_EQ(Scheduler::Get().RoutineCount(), 0u);
}

TEST_F(SFXControllerTest, ReturningToAMenuAfterALevelRestartsTheMenuMusicAtItsVolume) {
  // One way of leaving the menu music. The lambdas capture nothing, so they convert to the plain
  // function pointer.
  struct Case {
    const char* name;
    void (*leave)(TMK_SFXController*);
  };
  const Case cases[] = {
      {"stopped", [](TMK_SFXController* c) { c->StopMusicLoop(); }},
      {"switched", [](TMK_SFXController* c) { c->CrossFadeMusicLoop(SoundType::GamePlayMusic); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Engine::Get().Reset();
    TMK_SFXController* c = Controller();
    c->PlayMusicLoop(SoundType::MenusMusic);
    k.leave(c);
    // Lets the cross-fade of the second case run to its end; after a stop the frames simply pass.
    RunFrames(240);
    EXPECT_FALSE(c->Initialized);
    c->PlayMusicLoop(SoundType::MenusMusic);
    EXPECT_TRUE(c->Initialized);
    EXPECT_EQ(c->BGAudioSource->clip, c->MenusMusic);
    // The cross-fade left the source at GamePlayVolume, so the restart has to set the menu volume
    // again and not just the clip.
    EXPECT_FLOAT_EQ(c->BGAudioSource->volume(), c->MenusMusicVolume);
    EXPECT_TRUE(c->BGAudioSource->isPlaying());
  }
}

TEST_F(SFXControllerTest, StopPauseAndResumeActOnTheMusicSource) {
  TMK_SFXController* c = Controller();
  c->PlayMusicLoop(SoundType::MenusMusic);
  c->PauseMusicLoop();
  EXPECT_FALSE(c->BGAudioSource->isPlaying());
  // A paused loop still counts as started, while a stopped one does not: pausing keeps the flag
  // and StopMusicLoop clears it.
  EXPECT_TRUE(c->Initialized);
  EXPECT_EQ(Heard(), 0.0);
  c->ResumMusicLoop();
  EXPECT_TRUE(c->BGAudioSource->isPlaying());
  EXPECT_GT(Heard(), 300.0);
  c->StopMusicLoop();
  EXPECT_FALSE(c->Initialized);
  EXPECT_FALSE(c->BGAudioSource->isPlaying());
  EXPECT_EQ(Heard(), 0.0);
}

TEST_F(SFXControllerTest, EachEffectTypePlaysItsClipOnTheEffectSource) {
  TMK_SFXController* c = Controller();
  // The order matters at the end: VirtualItemPurchased comes last, so its clip is the one that
  // must still be on the source after the music types are tried.
  const std::pair<SoundType, std::shared_ptr<AudioClip>> table[] = {
      {SoundType::GameSplash, c->GameSplash},   {SoundType::LevelComplete, c->LevelComplete},
      {SoundType::LevelFailed, c->LevelFailed}, {SoundType::ButtonPressed, c->ButtonPress},
      {SoundType::CountDown, c->CountDown},     {SoundType::VirtualItemPurchased, c->VirtualItemPurchase},
  };
  for (const auto& [type, clip] : table) {
    SCOPED_TRACE(static_cast<int>(type));
    // Without this a missing clip would pass the comparison below, as null equals null.
    ASSERT_NE(clip, nullptr);
    c->PlaySingleSFX(type);
    EXPECT_EQ(c->SFXAudioSource->clip, clip);
    EXPECT_TRUE(c->SFXAudioSource->isPlaying());
  }
  // Music types are refused here: they neither replace the last effect's clip nor start the music
  // source.
  for (SoundType music : {SoundType::MenusMusic, SoundType::GamePlayMusic}) {
    c->PlaySingleSFX(music);
    EXPECT_EQ(c->SFXAudioSource->clip, c->VirtualItemPurchase);
  }
  EXPECT_FALSE(c->BGAudioSource->isPlaying());
}

TEST_F(SFXControllerTest, EffectsAreHeardAndANewEffectCutsThePreviousOne) {
  TMK_SFXController* c = Controller();
  c->PlaySingleSFX(SoundType::LevelComplete);  // over two seconds long
  EXPECT_GT(Heard(), 300.0);
  c->PlaySingleSFX(SoundType::ButtonPressed);  // a fraction of a second
  const std::vector<std::int16_t> after = DiskAudio::Record(0.6f);
  // The last 8820 samples must be silent. About 0.15 + 0.6 = 0.75 seconds have been recorded since
  // the first effect began, so a two-second clip still running underneath would be heard.
  EXPECT_EQ(DiskAudio::Rms({after.end() - 8820, after.end()}), 0.0);
  EXPECT_FALSE(c->SFXAudioSource->isPlaying());
}

TEST_F(SFXControllerTest, TheMixerParametersSilenceMusicAndEffectsSeparately) {
  TMK_SFXController* c = Controller();
  c->PlayMusicLoop(SoundType::MenusMusic);
  c->SetMusicVolume(0);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.0f);
  EXPECT_EQ(Heard(), 0.0);
  // With the music muted, whatever is heard now must come from the effect source.
  c->PlaySingleSFX(SoundType::LevelComplete);
  EXPECT_GT(Heard(), 300.0);
  c->SetSFXVolume(0);
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), 0.0f);
  EXPECT_EQ(Heard(), 0.0);
  // The effects are still muted and the music was not started again, so this sound is the same
  // loop, which kept running while muted.
  c->SetMusicVolume(0.5f);
  EXPECT_GT(Heard(), 300.0);
  // Both parameters go back to the save record's volumes, undoing the changes made above.
  c->LoadDefaultVolumes();
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), SaveData::Instance->MusicVolume);
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), SaveData::Instance->SFXVolume);
}

TEST_F(SFXControllerTest, FadeLengthIsKeptAboveZero) {
  TMK_SFXController* placed = nullptr;
  {
    // Waking waits for the closing brace, so the zero is in place first, as with a value set in a
    // scene, and the controller has to correct it as it wakes.
    World::AwakeBatch batch;
    placed = GameObject::Create("SFXController")->AddComponent<TMK_SFXController>();
    placed->SoundFadeDuration = 0;
  }
  EXPECT_GT(placed->SoundFadeDuration, 0.0f);
  DestroyImmediate(placed->gameObject());

  // A fade step divides by the length, so zero cannot be used as it is. NaN has its own place in
  // the list because it fails every ordered comparison: a test such as length <= 0 would let it
  // through.
  for (float length : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(length);
    Engine::Get().Reset();
    TMK_SFXController* c = Controller();
    c->PlayMusicLoop(SoundType::MenusMusic);
    // Set after waking, so the correction checked above no longer helps and the cross-fade has to
    // cope with the value itself.
    c->SoundFadeDuration = length;
    c->CrossFadeMusicLoop(SoundType::GamePlayMusic);
    RunFrames(240);
    EXPECT_EQ(c->BGAudioSource->clip, c->GamePlayMusic);
    EXPECT_FLOAT_EQ(c->BGAudioSource->volume(), c->GamePlayVolume);

    // Started directly, as the loading screen does.
    c->StartCoroutine(c->FadeSwitchAudio(length, FadeType::Out, c->MenusMusic));
    // This time the length goes straight to the fade as an argument, bypassing CrossFadeMusicLoop,
    // and the switch must still complete at GamePlayVolume.
    RunFrames(240);
    EXPECT_EQ(c->BGAudioSource->clip, c->MenusMusic);
    EXPECT_FLOAT_EQ(c->BGAudioSource->volume(), c->GamePlayVolume);
  }
}

TEST_F(SFXControllerTest, AControllerWithoutSourcesOrMixerDoesNothing) {
  // Built without CreateDefault, so nothing has given the component its sources or mixer.
  TMK_SFXController* bare = GameObject::Create("SFXController")->AddComponent<TMK_SFXController>();
  RunFrames(1);
  AudioMixer::Main().SetFloat("MusicVolume", 0.4f);
  bare->PlayMusicLoop(SoundType::MenusMusic);
  bare->CrossFadeMusicLoop(SoundType::GamePlayMusic);
  bare->PlaySingleSFX(SoundType::ButtonPressed);
  bare->PauseMusicLoop();
  bare->ResumMusicLoop();
  bare->StopMusicLoop();
  bare->SetMusicVolume(1);
  // Gives a fade that the cross-fade call might have started time to run into the absent sources.
  RunFrames(60);
  // SetMusicVolume(1) had no mixer to write to, so the shared one keeps the 0.4 set above.
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.4f);
  EXPECT_EQ(Heard(), 0.0);
}

}  // namespace
