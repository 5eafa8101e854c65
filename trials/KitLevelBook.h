#pragma once
// The kit game's levels as data: what each level's table looks like, where the players
// start, its objectives in order, its countdown and coin tiers; the survival level with its
// waves; and the reasons a level can be lost. Read from the "KitLevels" asset.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace KitLevelBook {

inline constexpr const char* kResourcePath = "PellamInteractive/Tamsel/KitLevels";

// A spot on the table (x, z from its centre) and a heading in degrees (0 faces +z).
struct Spot {
  Vector2 at;
  float heading = 0;
};

enum class ObjectiveKind { Tutorial, Gate, Collect, KnockOut, Ball, Survive, Wave };

struct Target {
  std::string name;
  Spot spot;
  int look = 0;
  bool roams = false;  // drives after the player instead of waiting
};

struct Objective {
  ObjectiveKind kind = ObjectiveKind::Gate;
  std::string instruction;
  std::string instructionZh;
  Spot spot;                    // gate, ball
  std::vector<Vector2> items;   // collect
  std::vector<Target> targets;  // knock-out
  float seconds = 0;            // survive
  int rivals = 0;               // wave
};

// A level's text, written in the book in both languages, added to the text tables under
// `key`; returns the key, for the screens to show it in the player's language. A line without
// its Chinese reads in English in both.
std::string Remember(const std::string& key, const std::string& english, const std::string& chinese);

struct RewardTier {
  float minPercent = 0;
  float maxPercent = 100;
  int coins = 0;
};

struct PlayerSpot {
  int index = 0;  // 0-based character
  Spot spot;
};

struct Level {
  std::string name;
  std::string nameZh;
  std::string brief;
  std::string briefZh;
  float tableRadius = 20;
  int skin = 0;
  std::vector<Vector2> holes;
  PlayerSpot player;
  std::vector<PlayerSpot> secondary;
  bool timer = false;
  int minutes = 0;
  int seconds = 0;
  std::vector<RewardTier> rewards;  // coins by share of time left
  std::vector<Objective> objectives;
};

struct Book {
  std::vector<Level> levels;
  Level survival;
  std::vector<std::string> reasons;  // text keys
};

// The book from JSON; entries it cannot read are reported on the log and left out.
Book Parse(const nlohmann::json& document);
// The shipped book; empty (and reported) when the asset is missing or unreadable.
std::optional<Book> Load();

}  // namespace KitLevelBook
