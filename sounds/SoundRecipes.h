#pragma once
// How every sound of the game is made: the splash sting, the menu and gameplay music loops
// and the effects, each a function of the synthesiser returning interleaved stereo in -1..1.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace SoundRecipes {
// Raise with every change to a recipe or to the synthesiser's sound: sounds kept in the
// cache from another version are made again.
constexpr std::uint32_t kVersion = 2;

using Recipe = std::function<std::vector<float>()>;
const std::map<std::string, Recipe, std::less<>>& All();
}  // namespace SoundRecipes
