#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/support/TestWorld.h"

namespace {
// A fifth of a second of a steady level: enough to tell playing from stopped.
std::shared_ptr<AudioClip> Tick() {
  return std::make_shared<AudioClip>("tick", AudioClip::ToPcm(std::vector<float>(2 * 8820, 0.2f)));
}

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
  s->clip = Tick();
  s->loop = true;
  s->Play();
  EXPECT_TRUE(s->isPlaying());
}

// This machine as CI has it: no sound server, no playback device.
bool NoSoundHardwareHere() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (std::getenv("PULSE_SERVER") || std::filesystem::exists("/run/pulse/native") ||
      (runtime && (std::filesystem::exists(std::string(runtime) + "/pulse/native") ||
                   std::filesystem::exists(std::string(runtime) + "/pipewire-0")))) {
    return false;
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
    if (entry.path().filename().string().starts_with("pcmC")) return false;
  }
  return true;
}

TEST_F(AudioDeviceTest, WithoutAnySoundOutputTheSilentDriverIsTakenWithoutTryingTheOthers) {
  if (!NoSoundHardwareHere()) GTEST_SKIP() << "this machine has a sound server or card";
  ::unsetenv("SDL_AUDIODRIVER");
  Log::Capture capture;
  testing::internal::CaptureStderr();
  const bool opened = AudioDevice::Open();
  const std::string stderrText = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(opened);
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  EXPECT_EQ(capture.Count(Log::Level::Info, kSilentLine), 1);
  // ALSA, had it been tried, writes its own complaints straight to standard error.
  EXPECT_EQ(stderrText.find("ALSA"), std::string::npos) << stderrText;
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
  s->clip = Tick();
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
