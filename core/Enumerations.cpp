/*
 * Converts scenes, ad types and currencies to names, and the first two back again. The tables are
 * indexed by enumerator value, so their order must follow the enums.
 */
#include "core/Enumerations.h"

#include <array>

namespace {
constexpr std::array<const char*, 6> kSceneNames = {"SplashScreen",   "LoadingScreen",   "MainMenu",
                                                    "LevelSelection", "PlayerSelection", "GamePlay"};
constexpr std::array<const char*, 3> kAdTypeNames = {"NetworkAd", "CrossPromo", "Both"};
constexpr std::array<const char*, 2> kCurrencyNames = {"Coins", "Other"};

template <class E, std::size_t N>
std::optional<E> FromName(const std::array<const char*, N>& names, std::string_view name) {
  // The match is exact, including case: "GamePlay" gives the scene with value 5, "gameplay" gives
  // nullopt.
  for (std::size_t i = 0; i < N; ++i) {
    if (name == names[i]) return static_cast<E>(i);
  }
  return std::nullopt;
}
}  // namespace

// at() throws std::out_of_range for a value outside the table, where plain indexing would read
// past its end.
std::string ToString(Scenes scene) { return kSceneNames.at(static_cast<std::size_t>(scene)); }
std::string ToString(AdTypes type) { return kAdTypeNames.at(static_cast<std::size_t>(type)); }
std::string ToString(CurrencyTypes currency) { return kCurrencyNames.at(static_cast<std::size_t>(currency)); }
std::optional<Scenes> ScenesFromName(std::string_view name) { return FromName<Scenes>(kSceneNames, name); }
std::optional<AdTypes> AdTypesFromName(std::string_view name) { return FromName<AdTypes>(kAdTypeNames, name); }
