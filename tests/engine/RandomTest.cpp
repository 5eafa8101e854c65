/*
 * Pins down the range ends and the repeatability of the process-wide generator; the range tests
 * set no seed, so their expectations have to hold for whatever sequence comes up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/engine/Random.h"

namespace {

class RandomTest : public ::testing::Test {
 protected:
  // The seed is static state: left fixed, it would tie later tests in the process to one sequence.
  void TearDown() override { Random::SetFixedSeed(std::nullopt); }
};

TEST_F(RandomTest, IntegerRangesLeaveOutTheirUpperEnd) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  // With no integer to choose from, whether the range is empty (5, 5) or reversed (5, 2), the
  // first argument comes back.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-2, -1), -2);
}

TEST_F(RandomTest, FloatRangesStayWithinBothEnds) {
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Range(0.2f, 0.5f);
    EXPECT_GE(v, 0.2f);
    EXPECT_LE(v, 0.5f);
    float u = Random::value();
    EXPECT_GE(u, 0.0f);
    EXPECT_LE(u, 1.0f);
  }
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST_F(RandomTest, AFixedSeedRepeatsEverySource) {
  // Puts eight floats and a shuffled 0 to 7 in one list, so a source that ignored the seed would
  // break the comparison.
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0.0f, 100.0f));
    std::vector<int> names{0, 1, 2, 3, 4, 5, 6, 7};
    std::mt19937 shuffle = Random::NewShuffleGenerator();
    std::shuffle(names.begin(), names.end(), shuffle);
    for (int n : names) out.push_back(static_cast<float>(n));
    return out;
  };
  Random::SetFixedSeed(42);
  const auto first = draw();
  Random::SetFixedSeed(42);
  EXPECT_EQ(draw(), first);
  Random::SetFixedSeed(43);
  EXPECT_NE(draw(), first);
}

}  // namespace
