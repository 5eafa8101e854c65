#pragma once
// Plays a recorded run back: at the start of each frame it hands the game that frame's
// recorded events (live input is dropped meanwhile), focus and screen changes, and tells the
// loop how long the frame was.
#include <cstddef>

#include "platform/device/ReplayFile.h"
#include "platform/engine/Engine.h"

class ReplayPlayer : public FrameSystem {
 public:
  explicit ReplayPlayer(ReplayFile::Replay replay);
  ~ReplayPlayer() override;
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // The length of frame `frame` as recorded.
  float SecondsOf(long frame) const;
  // Whether the recorded run ended before frame `frame` would run.
  bool Over(long framesRun) const;

  void PollInput() override;

 private:
  ReplayFile::Replay replay_;
  std::size_t next_ = 0;
};
