#pragma once
// A sound held in memory: 16-bit stereo PCM at 44.1 kHz, made in code. It may still be in
// the making on another thread: sources that play it meanwhile start once it is ready.
// The mixer plays the samples in place when the device takes them as they are; a copy in
// the device's own format is built on first play otherwise.
#include <cstdint>
#include <future>
#include <string>
#include <vector>

struct Mix_Chunk;

class AudioClip {
 public:
  using Samples = std::vector<std::int16_t>;
  // Interleaved left/right samples.
  AudioClip(std::string name, Samples pcm);
  // Samples that another thread is still making.
  AudioClip(std::string name, std::shared_future<Samples> making);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // `stereo` holds interleaved left/right samples in -1..1; values beyond are clipped.
  static Samples ToPcm(const std::vector<float>& stereo);

  const std::string& name() const { return name_; }
  // Never waits.
  bool ready() const;
  // These wait for the samples when they are still being made.
  int frames() const { return static_cast<int>(pcm().size() / 2); }
  float length() const;
  const Samples& pcm() const;

  // The mixer's chunk for the open device; nullptr without one or while the samples are
  // still being made.
  Mix_Chunk* Chunk();

 private:
  void ReleaseChunk();

  std::string name_;
  std::shared_future<Samples> pcm_;
  std::vector<std::uint8_t> devicePcm_;
  Mix_Chunk* chunk_ = nullptr;
  int chunkGeneration_ = 0;
};
