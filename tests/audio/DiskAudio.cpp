#include "tests/audio/DiskAudio.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/audio/AudioDevice.h"

namespace {
constexpr std::size_t kSamplesPerSecond = 44100 * 2;

// Taps the mixer's finished output, pass by pass: exactly what the device is handed to
// play (and the disk driver writes), with no guess at how far the device lags behind.
struct Tap {
  std::mutex mutex;
  std::condition_variable filled;
  std::uint64_t passes = 0;
  std::uint64_t firstPass = 0;  // the first pass that goes into `samples`
  std::size_t wanted = 0;
  std::vector<std::int16_t> samples;
};

Tap& TheTap() {
  static Tap tap;
  return tap;
}

// The audio thread, after each mix pass.
void TapMixPass(void*, Uint8* stream, int len) {
  Tap& tap = TheTap();
  std::lock_guard lock(tap.mutex);
  ++tap.passes;
  if (tap.passes < tap.firstPass || tap.samples.size() >= tap.wanted) return;
  const auto* pcm = reinterpret_cast<const std::int16_t*>(stream);
  const std::size_t count = std::min(static_cast<std::size_t>(len) / 2, tap.wanted - tap.samples.size());
  tap.samples.insert(tap.samples.end(), pcm, pcm + count);
  if (tap.samples.size() >= tap.wanted) tap.filled.notify_all();
}
}  // namespace

void DiskAudio::Open() {
  path_ = "/tmp/spintops-disk-audio-" + std::to_string(::getpid()) + ".raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
  // Milliseconds between 1024-frame writes: about four times real time.
  ::setenv("SDL_DISKAUDIODELAY", "5", 1);
  ASSERT_TRUE(AudioDevice::Open());
  Mix_SetPostMix(TapMixPass, nullptr);
}

void DiskAudio::Close() {
  Mix_SetPostMix(nullptr, nullptr);
  AudioDevice::Close();
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

std::vector<std::int16_t> DiskAudio::Record(float seconds) {
  Tap& tap = TheTap();
  std::unique_lock lock(tap.mutex);
  // A pass being mixed while the caller changed something may be partly the old way; the
  // pass after it starts later and hears the change. Recording starts there.
  tap.firstPass = tap.passes + 2;
  tap.wanted = static_cast<std::size_t>(seconds * kSamplesPerSecond) / 2 * 2;
  tap.samples.clear();
  const bool full =
      tap.filled.wait_for(lock, std::chrono::seconds(60), [&] { return tap.samples.size() >= tap.wanted; });
  if (!full) ADD_FAILURE() << "the disk audio driver stopped playing " << path_;
  std::vector<std::int16_t> heard = std::move(tap.samples);
  tap.samples.clear();
  tap.wanted = 0;
  return heard;
}

double DiskAudio::Rms(const std::vector<std::int16_t>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}
