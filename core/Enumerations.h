/*
 * Each enumerator has an explicit value in a fixed 32-bit type, so adding a name in the middle
 * does not shift the others. Scenes, AdTypes and CurrencyTypes also index the name tables in
 * Enumerations.cpp, which have to change together with them.
 */
#pragma once
// The shared enumerations, with the values that stored files and peers rely on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// TMKSettings.cpp reads this from the asset with the number of scenes, 6, written out, so a new
// scene needs that number raised as well.
enum class Scenes : std::int32_t {
  SplashScreen = 0,
  LoadingScreen = 1,
  MainMenu = 2,
  LevelSelection = 3,
  PlayerSelection = 4,
  GamePlay = 5
};
enum class GameState : std::int32_t { None = 0, GamePaused = 1, GameResumed = 2, GameWin = 3, GameLoose = 4 };
enum class GameMode : std::int32_t { LevelMode = 0, SurvivalMode = 1 };
enum class SoundType : std::int32_t {
  GameSplash = 0,
  MenusMusic = 1,
  GamePlayMusic = 2,
  LevelComplete = 3,
  LevelFailed = 4,
  ButtonPressed = 5,
  CountDown = 6,
  VirtualItemPurchased = 7
};
enum class GamePlatform : std::int32_t { Android = 0, iOS = 1 };
enum class ItemPurchaseTypes : std::int32_t { None = 0, LevelBased = 1, VirtualItem = 2 };
enum class CurrencyTypes : std::int32_t { Coins = 0, Other = 1 };
enum class AdTypes : std::int32_t { NetworkAd = 0, CrossPromo = 1, Both = 2 };

// Member names as text: scenes are loaded by these names.
std::string ToString(Scenes scene);
std::string ToString(AdTypes type);
std::string ToString(CurrencyTypes currency);
// An unknown name gives nullopt rather than a default scene.
std::optional<Scenes> ScenesFromName(std::string_view name);
std::optional<AdTypes> AdTypesFromName(std::string_view name);
