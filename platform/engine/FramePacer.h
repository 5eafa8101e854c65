#pragma once
// Paces windowed frames to a steady rate against a running deadline: each frame's wake-up
// is one period after the last one's, not one period after the frame began, so a sleep
// that overshoots is taken off the next wait instead of adding up, and a frame a little
// late is made up by the next. A frame late by a whole period or more starts the count
// again from now (no burst of hurried frames after a stall).
#include <chrono>

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  FramePacer(Clock::duration period, Clock::time_point start) : period_(period), deadline_(start) {}

  // Called when a frame is done, at `now`: the moment to sleep until before the next frame
  // begins (`now` itself when there is no time to wait).
  Clock::time_point NextWake(Clock::time_point now) {
    deadline_ += period_;
    if (now >= deadline_ + period_) deadline_ = now;
    return deadline_ > now ? deadline_ : now;
  }

 private:
  Clock::duration period_;
  Clock::time_point deadline_;
};
