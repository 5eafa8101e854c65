#pragma once
// SDL's disk audio driver as a recorder: the device writes what it plays into a
// temporary file (16-bit stereo, 44.1 kHz), a little faster than real time, and tests
// read back what was heard after their last change.
#include <cstdint>
#include <string>
#include <vector>

class DiskAudio {
 public:
  // Points SDL at the disk driver and opens the game's audio device on it.
  static void Open();
  static void Close();
  // The output written from now on: `seconds` of it, after skipping what may already
  // have been mixed before this call.
  static std::vector<std::int16_t> Record(float seconds = 0.25f);
  static double Rms(const std::vector<std::int16_t>& samples);

 private:
  static inline std::string path_;
};
