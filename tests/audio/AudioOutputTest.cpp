/*
 * Plays generated tones through real sources and the mixer, records the mixed output and judges it
 * by its loudness (RMS in 16-bit sample units). Each test changes something, then calls Heard,
 * which blocks until enough output mixed after that change has been collected. Loudness ratios
 * show gains and how many tones sound together, while an exact 0 shows silence. The device is
 * opened once for the whole suite, and mixer gains and listener flags are global, so SetUp puts
 * them back to known values before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <memory>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "tests/audio/DiskAudio.h"
#include "tests/support/TestWorld.h"

namespace {

// A steady tone: 441 Hz fits 100 whole periods into each second, so it loops cleanly
// and every stretch of it has the same loudness.
std::shared_ptr<AudioClip> Tone(float seconds, float amplitude = 0.5f, float hz = 441) {
  // One second gives 44100 frames, or 88200 samples, as each value is pushed once for the left and
  // once for the right channel.
  const int frames = static_cast<int>(seconds * 44100);
  std::vector<float> stereo;
  for (int i = 0; i < frames; ++i) {
    const float s = amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / 44100.0f);
    stereo.push_back(s);
    stereo.push_back(s);
  }
  return std::make_shared<AudioClip>("tone", AudioClip::ToPcm(stereo));
}

class AudioOutputTest : public TestWorld {
 protected:
  // Opened per suite and not per test, so every test here shares one running device and its output
  // file.
  static void SetUpTestSuite() { DiskAudio::Open(); }
  static void TearDownTestSuite() { DiskAudio::Close(); }
  void SetUp() override {
    TestWorld::SetUp();
    AudioMixer::Main().SetFloat("MusicVolume", 1);
    AudioMixer::Main().SetFloat("SFXVolume", 1);
    AudioListener::SetPause(false);
    AudioListener::SetSuspended(false);
  }
  void TearDown() override {
    // The listener flags outlive the test's objects, so they are cleared here too; a test that
    // stops halfway through a pause would otherwise leave later sound muted.
    AudioListener::SetPause(false);
    AudioListener::SetSuspended(false);
    TestWorld::TearDown();
  }
  // Looping is the default so that a source keeps sounding however long a test takes between its
  // measurements.
  AudioSource* Source(const std::string& group, std::shared_ptr<AudioClip> clip, bool loop = true) {
    AudioSource* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetOutputAudioMixerGroup(group);
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
  }
  // 0.15 seconds is 13230 samples, about 66 periods of the 441 Hz tone, so a partly covered period
  // at the end hardly shifts the result.
  static double Heard(float seconds = 0.15f) { return DiskAudio::Rms(DiskAudio::Record(seconds)); }
};

// Comparing with 0.0 is deliberate: one nonzero sample would make the RMS positive.
TEST_F(AudioOutputTest, NothingPlayingIsExactSilence) { EXPECT_EQ(Heard(), 0.0); }

TEST_F(AudioOutputTest, AClipStillInTheMakingStartsOnceItIsReady) {
  // The promise stands for work still going on elsewhere. Both sources share the one clip, so they
  // become ready at the same moment.
  std::promise<AudioClip::Sound> making;
  auto clip = std::make_shared<AudioClip>("late", making.get_future().share());
  EXPECT_FALSE(clip->ready());
  AudioSource* music = Source("Music", clip);
  AudioSource* stopped = Source("Music", clip);
  music->Play();
  stopped->Play();
  stopped->Stop();
  EXPECT_TRUE(music->isPlaying());  // it waits, and says so
  EXPECT_FALSE(stopped->isPlaying());
  // The clip is not ready yet, so this call must start nothing and leave the music source waiting.
  AudioSource::StartReadyClips();
  EXPECT_EQ(Heard(), 0.0);

  making.set_value({Tone(1)->pcm(), std::nullopt});
  // Fulfilling the promise starts nothing by itself; the waiting source begins with this call.
  // Stop has already withdrawn the other source's request.
  AudioSource::StartReadyClips();
  EXPECT_GT(Heard(), 1000.0);
  music->Stop();
  EXPECT_EQ(Heard(0.05f), 0.0);  // the stopped one never started
}

TEST_F(AudioOutputTest, GroupGainScalesItsOwnGroupOnly) {
  struct Case {
    const char* group;
    const char* parameter;
    const char* other;
  };
  for (const Case& c : {Case{"Music", "MusicVolume", "SFXVolume"}, Case{"SFX", "SFXVolume", "MusicVolume"}}) {
    SCOPED_TRACE(c.group);
    AudioSource* s = Source(c.group, Tone(1));
    s->Play();
    const double full = Heard();
    // A sine's RMS is its peak divided by the square root of 2: 0.5 * 32767 / 1.414 is about
    // 11585.
    EXPECT_NEAR(full, 0.5 * 32767 / std::sqrt(2.0), 200);

    ASSERT_TRUE(AudioMixer::Main().SetFloat(c.parameter, 0.5f));
    EXPECT_NEAR(Heard() / full, 0.5, 0.02);
    s->SetVolume(0.5f);
    EXPECT_NEAR(Heard() / full, 0.25, 0.02);  // source volume times group gain

    ASSERT_TRUE(AudioMixer::Main().SetFloat(c.parameter, 0));
    EXPECT_EQ(Heard(), 0.0);
    EXPECT_TRUE(s->isPlaying());  // silenced, not stopped

    // The group returns to full gain but the source volume stays at 0.5, which is why half
    // loudness is expected below, even with the other group at 0.
    AudioMixer::Main().SetFloat(c.parameter, 1);
    AudioMixer::Main().SetFloat(c.other, 0);
    EXPECT_NEAR(Heard() / full, 0.5, 0.02);  // the other group's gain leaves it alone
    // Restored for the next round of the loop, which plays through that other group.
    AudioMixer::Main().SetFloat(c.other, 1);
    s->Stop();
  }
}

TEST_F(AudioOutputTest, MixerParametersReadBackAndUnknownNamesAreRefused) {
  float value = -1;
  EXPECT_TRUE(AudioMixer::Main().SetFloat("MusicVolume", 0.3f));
  EXPECT_TRUE(AudioMixer::Main().GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, 0.3f);
  EXPECT_FALSE(AudioMixer::Main().SetFloat("MasterVolume", 0.1f));
  EXPECT_FALSE(AudioMixer::Main().GetFloat("MasterVolume", value));
  // A refused read leaves the caller's variable untouched, so it still holds 0.3 from the
  // successful read.
  EXPECT_FLOAT_EQ(value, 0.3f);
}

TEST_F(AudioOutputTest, GlobalPauseHoldsEverySourceAndResumesOnlyThoseNotPausedThemselves) {
  AudioSource* playing = Source("Music", Tone(1));
  // The tones in this test differ in frequency (441, 882 and 1323 Hz) so that their powers add
  // whatever their phases. Two equal frequencies could reinforce or cancel each other, depending
  // on when each started.
  AudioSource* pausedItself = Source("SFX", Tone(1, 0.5f, 882));
  playing->Play();
  pausedItself->Play();
  pausedItself->Pause();
  const double one = Heard();
  EXPECT_GT(one, 1000.0);

  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_EQ(Heard(), 0.0);
  // A globally paused source still reports that it is playing, unlike one paused through its own
  // Pause.
  EXPECT_TRUE(playing->isPlaying());
  AudioSource* startedDuringPause = Source("SFX", Tone(1, 0.5f, 1323));
  startedDuringPause->Play();
  EXPECT_EQ(Heard(), 0.0);

  AudioListener::SetPause(false);
  // The first tone and the one started during the pause now sound together: 1.414 times one tone.
  // Had the self-paused source resumed as well, the ratio would be about 1.732.
  EXPECT_NEAR(Heard() / one, std::sqrt(2.0), 0.05);  // two tones add up in power
  playing->Stop();
  startedDuringPause->Stop();
  EXPECT_EQ(Heard(), 0.0);  // the one paused on its own stayed paused
  EXPECT_FALSE(pausedItself->isPlaying());
  pausedItself->UnPause();
  EXPECT_NEAR(Heard(), one, 200);
}

TEST_F(AudioOutputTest, SuspensionHoldsTheSoundIndependentlyOfTheGamePause) {
  AudioSource* s = Source("Music", Tone(1));
  s->Play();
  AudioListener::SetSuspended(true);
  EXPECT_EQ(Heard(), 0.0);
  // The two holds overlap here before the first is lifted, which shows that they are kept apart: a
  // single shared flag would let the sound return on the next line.
  AudioListener::SetPause(true);
  AudioListener::SetSuspended(false);
  EXPECT_EQ(Heard(), 0.0);  // the game's own pause still holds
  AudioListener::SetPause(false);
  EXPECT_GT(Heard(), 1000.0);
}

TEST_F(AudioOutputTest, PauseHoldsOneSourceWhereItIs) {
  AudioSource* s = Source("SFX", Tone(1));
  s->Play();
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Heard(), 0.0);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GT(Heard(), 1000.0);
}

TEST_F(AudioOutputTest, ALoopKeepsPlayingAndAClipWithoutLoopEnds) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "loop" : "once");
    AudioSource* s = Source("Music", Tone(0.1f), loop);
    s->Play();
    const std::vector<std::int16_t> heard = DiskAudio::Record(0.5f);
    // The last 8820 of 44100 samples are the final 0.1 seconds. The clip lasts 0.1 seconds, so
    // without looping it ended long before this stretch, while a loop is in about its fifth round.
    const std::vector<std::int16_t> tail(heard.end() - 8820, heard.end());
    EXPECT_EQ(DiskAudio::Rms(tail) > 1000.0, loop);
    EXPECT_EQ(s->isPlaying(), loop);
    s->Stop();
  }
}

TEST_F(AudioOutputTest, AOneShotSoundsBesideTheClipAndStopEndsBoth) {
  AudioSource* s = Source("SFX", Tone(1));
  s->Play();
  const double clipAlone = Heard();
  // Lasts 2 seconds so that it cannot run out during the measurement, and sits at 882 Hz so that
  // its power adds to the clip's.
  s->PlayOneShot(Tone(2, 0.5f, 882), 1.0f);
  EXPECT_NEAR(Heard() / clipAlone, std::sqrt(2.0), 0.05);  // two tones add up in power
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Heard(), 0.0);
}

TEST_F(AudioOutputTest, ADestroyedSourceFallsSilentAndFreesItsChannel) {
  AudioSource* s = Source("SFX", Tone(1));
  s->Play();
  EXPECT_GT(Heard(), 1000.0);
  // The source goes with its object, so from here on only the recorded output can be checked.
  DestroyImmediate(s->gameObject());
  EXPECT_EQ(Heard(), 0.0);
  // Many sources at once: the mixer grows its channels as needed.
  std::vector<AudioSource*> crowd;
  // Forty tones of amplitude 0.01 reach at most 0.4 of full scale even when perfectly in step, so
  // the sum cannot clip.
  for (int i = 0; i < 40; ++i) crowd.push_back(Source("SFX", Tone(1, 0.01f)));
  for (AudioSource* c : crowd) c->Play();
  // Checked after all have started, so a late start that took over an earlier source's channel
  // would show up here.
  for (AudioSource* c : crowd) EXPECT_TRUE(c->isPlaying());
  // Forty faint tones, started one after another: far louder than any one of them.
  EXPECT_GT(Heard(), 5 * 0.01 * 32767 / std::sqrt(2.0));
}

}  // namespace
