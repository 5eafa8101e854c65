#pragma once
// Game randomness. One shared generator for Range and value; shuffles draw from their
// own clock-seeded generator, except under a fixed seed, where every source is seeded.
#include <cstdint>
#include <optional>
#include <random>

class Random {
 public:
  static float Range(float minInclusive, float maxInclusive);
  static int Range(int minInclusive, int maxExclusive);
  static float value();
  static void InitState(std::uint32_t seed);
  // Seeds every random source for reproducible runs (--seed).
  static void SetFixedSeed(std::optional<std::uint32_t> seed);
  static std::mt19937 NewShuffleGenerator();

 private:
  static std::mt19937& Generator();
  static inline std::optional<std::uint32_t> fixedSeed_;
  static inline std::uint32_t shuffleCount_ = 0;
};
