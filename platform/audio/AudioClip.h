#pragma once
// A sound held in memory: 16-bit stereo PCM at 44.1 kHz, made in code. The mixer's
// copy in the device's own format is built on first play.
#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;

class AudioClip {
 public:
  // `stereo` holds interleaved left/right samples in -1..1; values beyond are clipped.
  AudioClip(std::string name, const std::vector<float>& stereo);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int frames() const { return static_cast<int>(pcm_.size() / 2); }
  float length() const;
  const std::vector<std::int16_t>& pcm() const { return pcm_; }

  // The mixer's chunk for the open device; nullptr without one.
  Mix_Chunk* Chunk();

 private:
  void ReleaseChunk();

  std::string name_;
  std::vector<std::int16_t> pcm_;
  std::vector<std::uint8_t> devicePcm_;
  Mix_Chunk* chunk_ = nullptr;
  int chunkGeneration_ = 0;
};
