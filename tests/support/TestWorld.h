#pragma once
// Fixture for tests that run the engine: a clean world, a temporary data folder, and a
// helper that runs headless frames of 1/60 s.
#include <gtest/gtest.h>

#include <string>

class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs n frames of `seconds` each (1/60 s unless told).
  void RunFrames(int n, float seconds = 1.0f / 60.0f);
  // Runs frames until the game clock has advanced by `seconds` (unscaled).
  void RunSeconds(float seconds);
  std::string dataDir;
};
