// The windowed frame pacing, on a clock of our own making.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FramePacer.h"

namespace {
using std::chrono::milliseconds;

struct Case {
  std::string what;
  std::vector<int> frameEnds;  // ms after the start, when each frame is done
  std::vector<int> wakes;      // ms after the start, when the next frame may begin
};

TEST(FramePacerTest, WakesOnARunningDeadline) {
  const std::vector<Case> cases = {
      {"frames done early wake one period after the last wake-up", {5, 21, 40}, {16, 32, 48}},
      {"a sleep that overshoots is taken off the next wait", {5, 26}, {16, 32}},
      {"a frame a little late goes on at once and the next makes it up", {20, 30, 40}, {20, 32, 48}},
      {"a frame late by a whole period starts the count again from now", {5, 50, 60}, {16, 50, 66}},
      {"frames slower than the period never wait", {20, 40, 60, 80}, {20, 40, 60, 80}},
  };
  for (const Case& c : cases) {
    const FramePacer::Clock::time_point start{};
    FramePacer pacer(milliseconds(16), start);
    ASSERT_EQ(c.frameEnds.size(), c.wakes.size()) << c.what;
    for (std::size_t i = 0; i < c.frameEnds.size(); ++i) {
      const auto wake = pacer.NextWake(start + milliseconds(c.frameEnds[i]));
      EXPECT_EQ(wake - start, milliseconds(c.wakes[i])) << c.what << ", frame " << i + 1;
    }
  }
}
}  // namespace
