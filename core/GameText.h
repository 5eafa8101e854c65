#pragma once
// Every text a player reads, one table per language: assets/resources/Text/en.json and
// zh.json, each one JSON object of key -> text, read through the bounded reader. A text may
// hold {0}, {1}, ... for the values given with it (names, numbers) and rich-text tags.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Language.h"
#include "platform/engine/ProcessReset.h"

class GameText {
 public:
  static constexpr const char* kEnglishTable = "Text/en";
  static constexpr const char* kChineseTable = "Text/zh";

  // The text of `key` in the player's language with its values in place. A key neither
  // table holds is logged and shown as itself, so a forgotten text stands out.
  static std::string Get(std::string_view key, const std::vector<std::string>& values = {});
  static std::string In(Language language, std::string_view key, const std::vector<std::string>& values = {});
  // Every key of a language's table, sorted.
  static std::vector<std::string> Keys(Language language);
  // What is wrong with the tables, in one line for the player: a table missing, unreadable or
  // damaged, a text that is not a string, or a key one table holds and the other lacks.
  // Empty when both tables are sound.
  static std::optional<std::string> Problem();
  // A text a data file brings in both languages (a level's name in the level book), under a
  // key of its own that the tables do not hold.
  static void Add(const std::string& key, const std::string& english, const std::string& chinese);
  // Reads the tables again on next use (the assets folder changed); added texts are dropped.
  static void Reload();
};
