#pragma once
// Fixture for tests that run the engine: a clean world, a temporary data folder, and a
// helper that runs headless frames of 1/60 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>

class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs n frames of `seconds` each (1/60 s unless told).
  void RunFrames(int n, float seconds = 1.0f / 60.0f);
  // Runs frames until the game clock has advanced by `seconds` (unscaled).
  void RunSeconds(float seconds);
  // Runs frames until `done` holds, for work that other threads finish (web replies): a
  // generous wall-clock limit that ends as soon as it holds. Answers the last check.
  bool RunFramesUntil(const std::function<bool()>& done);
  std::string dataDir;
};
