#pragma once
// SDL's disk audio driver as the sound output of a test: the device plays (into a
// temporary file) a little faster than real time, and tests record what the mixer hands
// it (16-bit stereo, 44.1 kHz) from the first mix pass that follows their last change.
#include <cstdint>
#include <string>
#include <vector>

class DiskAudio {
 public:
  // Points SDL at the disk driver and opens the game's audio device on it.
  static void Open();
  static void Close();
  // `seconds` of output, all of it mixed after this call began.
  static std::vector<std::int16_t> Record(float seconds = 0.25f);
  static double Rms(const std::vector<std::int16_t>& samples);

 private:
  static inline std::string path_;
};
