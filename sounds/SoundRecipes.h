#pragma once
// How every sound of the game is made: the splash sting, the menu and gameplay music loops
// and the effects, each a function of the synthesiser returning interleaved stereo in -1..1.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace SoundRecipes {
struct Recipe {
  std::function<std::vector<float>()> make;
  // The first four bytes of the SHA-256 of the sound's 16-bit samples as they are made today,
  // and the key its cached copy is kept under. A test makes every sound and fails on one that
  // no longer matches; a sound changed on purpose gets its new digest here, so copies cached
  // before are made again instead of played.
  std::uint32_t digest = 0;
};
const std::map<std::string, Recipe, std::less<>>& All();
}  // namespace SoundRecipes
