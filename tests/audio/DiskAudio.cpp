#include "tests/audio/DiskAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/audio/AudioDevice.h"

namespace {
constexpr std::uintmax_t kBytesPerSecond = 44100 * 2 * 2;
// One mixer chunk may already be mixed and the file's write buffer holds a few more:
// everything older than this is skipped.
constexpr float kLatencySeconds = 0.12f;

std::uintmax_t FileSize(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}
}  // namespace

void DiskAudio::Open() {
  path_ = "/tmp/spintops-disk-audio-" + std::to_string(::getpid()) + ".raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
  // Milliseconds between 1024-frame writes: about four times real time.
  ::setenv("SDL_DISKAUDIODELAY", "5", 1);
  ASSERT_TRUE(AudioDevice::Open());
}

void DiskAudio::Close() {
  AudioDevice::Close();
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

std::vector<std::int16_t> DiskAudio::Record(float seconds) {
  const std::uintmax_t from = FileSize(path_) + static_cast<std::uintmax_t>(kLatencySeconds * kBytesPerSecond) / 4 * 4;
  const std::uintmax_t bytes = static_cast<std::uintmax_t>(seconds * kBytesPerSecond) / 4 * 4;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (FileSize(path_) < from + bytes) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the disk audio driver stopped writing " << path_;
      return {};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::vector<std::int16_t> samples(bytes / 2);
  std::ifstream in(path_, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from));
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(bytes));
  return samples;
}

double DiskAudio::Rms(const std::vector<std::int16_t>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}
