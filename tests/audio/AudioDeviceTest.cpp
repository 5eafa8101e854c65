#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr const char* kSilentLine = "No sound device available; the game runs silently.";

class AudioDeviceTest : public TestWorld {
 protected:
  void TearDown() override {
    AudioDevice::Close();
    TestWorld::TearDown();
  }
};

TEST_F(AudioDeviceTest, ADriverThatCannotOpenFallsBackToSilenceWithOneLine) {
  // Stands in for a machine whose only driver has no device behind it.
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Log::Capture capture;
  EXPECT_TRUE(AudioDevice::Open());
  EXPECT_TRUE(AudioDevice::Open());
  EXPECT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Count(Log::Level::Info, kSilentLine), 1);

  // The game goes on as usual: sources play, just unheard.
  AudioSource* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  s->clip = SoundBank::Get("CountDown");
  s->loop = true;
  s->Play();
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioDeviceTest, HeadlessRunsOnTheDummyDriverSayTheSameOnce) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log::Capture capture;
  EXPECT_TRUE(AudioDevice::Open());
  EXPECT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Count(Log::Level::Info, kSilentLine), 1);
}

TEST_F(AudioDeviceTest, ARealOutputSaysNothing) {
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  Log::Capture capture;
  EXPECT_TRUE(AudioDevice::Open());
  EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(AudioDeviceTest, SourcesWithoutAnyDeviceStayQuietAndSafe) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(AudioDevice::Open());
  AudioSource* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  s->clip = SoundBank::Get("CountDown");
  s->loop = true;
  s->Play();
  AudioDevice::Close();
  // A closed device: every call still answers, nothing plays.
  EXPECT_FALSE(s->isPlaying());
  s->Pause();
  s->UnPause();
  s->SetVolume(0.5f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
