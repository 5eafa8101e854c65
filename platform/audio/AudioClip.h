#pragma once
// A sound of 16-bit stereo PCM at 44.1 kHz, made in code: held in memory, or for a long
// one (music) read from a file while it plays. It may still be in the making on another
// thread: sources that play it meanwhile start once it is ready. The mixer plays held
// samples in place when the device takes them as they are; a copy in the device's own
// format is built on first play otherwise.
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

class AudioClip {
 public:
  using Samples = std::vector<std::int16_t>;
  // Where a long sound is read from while it plays: `frames` of samples as above, stored
  // from byte `offset` of the file at `path`.
  struct Stream {
    std::string path;
    std::size_t offset = 0;
    std::size_t frames = 0;
  };
  // What a clip sounds: its samples, or a stream (and no samples).
  struct Sound {
    Samples pcm;
    std::optional<Stream> stream;
  };
  // Interleaved left/right samples.
  AudioClip(std::string name, Samples pcm);
  // A sound that another thread is still making.
  AudioClip(std::string name, std::shared_future<Sound> making);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // `stereo` holds interleaved left/right samples in -1..1; values beyond are clipped.
  static Samples ToPcm(const std::vector<float>& stereo);

  const std::string& name() const { return name_; }
  // Never waits.
  bool ready() const;
  // These wait for the samples when they are still being made.
  int frames() const;
  float length() const;
  // Empty for a streamed clip.
  const Samples& pcm() const;
  const std::optional<Stream>& stream() const;

  // The mixer's chunk for the open device; nullptr without one, while the samples are
  // still being made, or for a streamed clip.
  Mix_Chunk* Chunk();
  // A new mixer stream of a streamed clip for the open device, for the caller to free
  // (Mix_FreeMusic); nullptr otherwise or when the file cannot be read.
  _Mix_Music* OpenStream() const;

 private:
  void ReleaseChunk();

  std::string name_;
  std::shared_future<Sound> sound_;
  std::vector<std::uint8_t> devicePcm_;
  Mix_Chunk* chunk_ = nullptr;
  int chunkGeneration_ = 0;
};
