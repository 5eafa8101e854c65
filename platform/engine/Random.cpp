/*
 * Draws value and both Range forms from one shared Mersenne Twister, seeded from the clock on
 * first use. Shuffles get a generator of their own from NewShuffleGenerator. Under a fixed seed
 * that one depends on the seed and a running count, so the same order of calls repeats the same
 * shuffles.
 */
#include "platform/engine/Random.h"

#include <chrono>

#include "platform/engine/ProcessReset.h"

std::mt19937& Random::Generator() {
  static std::mt19937 generator(
      static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return generator;
}

float Random::value() {
  // Closed [0, 1].
  return static_cast<float>(Generator()() / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
  // The distribution needs min <= max, so an empty or reversed range answers its lower bound:
  // Range(3, 3) is 3.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(Generator());
}

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

// Restarting the count makes the next shuffle the first again. Without a seed the shared generator
// carries on from where it stands.
void Random::SetFixedSeed(std::optional<std::uint32_t> seed) {
  fixedSeed_ = seed;
  shuffleCount_ = 0;
  if (seed) InitState(*seed);
}

std::mt19937 Random::NewShuffleGenerator() {
  // The multiplier is odd, so different counts give different seeds until the 32-bit count wraps.
  if (fixedSeed_) return std::mt19937(*fixedSeed_ + 0x9e3779b9u * ++shuffleCount_);
  return std::mt19937(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

namespace {
const ProcessReset resetRandom([] { Random::SetFixedSeed(std::nullopt); });
}  // namespace
