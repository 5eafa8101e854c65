#pragma once
// The sound output: SDL_mixer on the system's audio device, or on SDL's silent dummy
// driver when the machine has no sound device. Also hands out mixer channels, one per
// playing voice of an AudioSource.

class AudioDevice {
 public:
  static constexpr int kSampleRate = 44100;

  // Opens the device once; later calls answer at once. False only when not even the
  // silent driver could start (then every source stays quiet).
  static bool Open();
  static void Close();
  static bool IsOpen() { return open_; }
  // Bumped by every successful Open, so clips know when to rebuild their mixer data.
  static int Generation() { return generation_; }

  // A free mixer channel (opening the device on first use), or -1 without a device.
  static int AcquireChannel();
  static void ReleaseChannel(int channel);

 private:
  static inline bool open_ = false;
  static inline bool failed_ = false;
  static inline int generation_ = 0;
};
