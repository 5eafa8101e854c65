#pragma once
// What the player hears as a whole: the game's global audio pause, and the suspension
// while the window is minimised or in the background. Either one holds every source.

class AudioListener {
 public:
  static void SetPause(bool paused);
  static bool pause() { return paused_; }
  static void SetSuspended(bool suspended);
  // True while either holds the sound.
  static bool Holding() { return paused_ || suspended_; }

 private:
  static inline bool paused_ = false;
  static inline bool suspended_ = false;
};
