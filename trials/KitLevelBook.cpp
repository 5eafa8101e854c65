/*
 * Turns the level asset into a Book. Load fetches the document and Parse walks it, handing each
 * record to the Read functions, which use small getters that fall back to a default when a key is
 * missing or has the wrong type. One bad field therefore does not stop the rest from being read.
 * Remember is separate: it registers a text in both languages under a key.
 */
#include "trials/KitLevelBook.h"

#include "core/GameText.h"
#include "platform/device/Resources.h"
#include "platform/engine/Log.h"

namespace KitLevelBook {
namespace {

using nlohmann::json;

float Number(const json& object, const char* key, float fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}
// Stricter than Number: a value written as 2.0 is not an integer in JSON terms here and gives the
// fallback.
int Integer(const json& object, const char* key, int fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
std::string Text(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
bool Flag(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}
// A missing key gives a shared null, so callers can test the result with is_array or is_object
// without a separate check. The reference otherwise points into the document and is valid only as
// long as that is.
const json& Member(const json& object, const char* key) {
  static const json none;
  auto it = object.find(key);
  return it != object.end() ? *it : none;
}

std::optional<Vector2> Point(const json& value) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
  return Vector2{value[0].get<float>(), value[1].get<float>()};
}
// Leaves out malformed entries, so positions can shift: three entries with a bad second one give
// two points.
std::vector<Vector2> Points(const json& list) {
  std::vector<Vector2> out;
  if (!list.is_array()) return out;
  for (const json& value : list) {
    if (auto p = Point(value)) out.push_back(*p);
  }
  return out;
}
Spot ReadSpot(const json& object) {
  if (!object.is_object()) return {};
  return {Point(Member(object, "At")).value_or(Vector2{}), Number(object, "Heading", 0)};
}
PlayerSpot ReadPlayer(const json& object) {
  if (!object.is_object()) return {};
  return {Integer(object, "Index", 0), ReadSpot(object)};
}

// The match is exact, including upper and lower case.
std::optional<ObjectiveKind> KindNamed(const std::string& name) {
  static const std::pair<const char*, ObjectiveKind> kinds[] = {
      {"Tutorial", ObjectiveKind::Tutorial}, {"Gate", ObjectiveKind::Gate}, {"Collect", ObjectiveKind::Collect},
      {"KnockOut", ObjectiveKind::KnockOut}, {"Ball", ObjectiveKind::Ball}, {"Survive", ObjectiveKind::Survive},
      {"Wave", ObjectiveKind::Wave}};
  for (auto [text, kind] : kinds) {
    if (name == text) return kind;
  }
  return std::nullopt;
}

std::optional<Objective> ReadObjective(const json& object, const std::string& where) {
  if (!object.is_object()) return std::nullopt;
  std::optional<ObjectiveKind> kind = KindNamed(Text(object, "Kind"));
  if (!kind) {
    Log::Error("Kit levels: " + where + " has an unknown objective kind \"" + Text(object, "Kind") + "\"");
    return std::nullopt;
  }
  Objective out;
  out.kind = *kind;
  out.instruction = Text(object, "Instruction");
  out.instructionZh = Text(object, "InstructionZh");
  // An objective keeps At and Heading beside its other keys, so the whole record is passed as the
  // spot.
  out.spot = ReadSpot(object);
  out.items = Points(Member(object, "Items"));
  out.seconds = Number(object, "Seconds", 0);
  out.rivals = Integer(object, "Rivals", 0);
  const json& targets = Member(object, "Targets");
  if (targets.is_array()) {
    for (const json& t : targets) {
      if (!t.is_object()) continue;
      out.targets.push_back({Text(t, "Name"), ReadSpot(t), Integer(t, "Look", 0), Flag(t, "Roams")});
    }
  }
  return out;
}

// A record that is not an object is logged but still gives a default level, so the levels after it
// keep their numbers.
Level ReadLevel(const json& object, const std::string& where) {
  Level level;
  if (!object.is_object()) {
    Log::Error("Kit levels: " + where + " is not a level record");
    return level;
  }
  level.name = Text(object, "LevelName");
  level.nameZh = Text(object, "LevelNameZh");
  level.brief = Text(object, "LevelBrief");
  level.briefZh = Text(object, "LevelBriefZh");
  const json& table = Member(object, "Table");
  if (table.is_object()) {
    // The fallback is the radius the Level already has, so a table without one keeps the default.
    level.tableRadius = Number(table, "Radius", level.tableRadius);
    level.skin = Integer(table, "Skin", 0);
    level.holes = Points(Member(table, "Holes"));
  }
  level.player = ReadPlayer(Member(object, "Player"));
  const json& secondary = Member(object, "SecondaryPlayers");
  if (secondary.is_array()) {
    for (const json& s : secondary) level.secondary.push_back(ReadPlayer(s));
  }
  const json& timer = Member(object, "Timer");
  // The presence of the object switches the timer on: an empty one gives a timer of 0 minutes and
  // 0 seconds.
  if (timer.is_object()) {
    level.timer = true;
    level.minutes = Integer(timer, "Minutes", 0);
    level.seconds = Integer(timer, "Seconds", 0);
  }
  const json& rewards = Member(object, "Rewards");
  if (rewards.is_array()) {
    for (const json& tier : rewards) {
      if (tier.is_object())
        level.rewards.push_back({Number(tier, "From", 0), Number(tier, "To", 100), Integer(tier, "Coins", 0)});
    }
  }
  const json& objectives = Member(object, "Objectives");
  if (objectives.is_array()) {
    for (std::size_t i = 0; i < objectives.size(); ++i) {
      // An objective that cannot be read is left out and the later ones move up. The number in the
      // log counts from 1 in the asset, not in the resulting list.
      if (auto o = ReadObjective(objectives[i], where + " objective " + std::to_string(i + 1)))
        level.objectives.push_back(*o);
    }
  }
  return level;
}

}  // namespace

Book Parse(const json& document) {
  Book book;
  if (!document.is_object()) {
    Log::Error("Kit levels: the asset is not an object");
    return book;
  }
  const json& levels = Member(document, "Levels");
  if (levels.is_array()) {
    for (std::size_t i = 0; i < levels.size(); ++i)
      book.levels.push_back(ReadLevel(levels[i], "level " + std::to_string(i + 1)));
  }
  // With no Survival record this logs an error and leaves a default level.
  book.survival = ReadLevel(Member(document, "Survival"), "the survival level");
  const json& reasons = Member(document, "Reasons");
  if (reasons.is_array()) {
    // An entry that is not text becomes an empty string instead of being skipped, so the other
    // reasons keep their index.
    for (const json& r : reasons) book.reasons.push_back(r.is_string() ? r.get<std::string>() : std::string());
  }
  return book;
}

// Returns nothing only when the asset cannot be read. A document of the wrong shape still gives a
// Book, possibly an empty one, so callers cannot take levels for granted.
std::optional<Book> Load() {
  std::optional<json> document = Resources::Load(kResourcePath);
  if (!document) {
    Log::Error(std::string("Kit levels: the asset ") + kResourcePath + " could not be read");
    return std::nullopt;
  }
  return Parse(*document);
}

// Text without a Chinese version is shown in English for both. Returning the key lets a caller
// register the text and use the key in one expression.
std::string Remember(const std::string& key, const std::string& english, const std::string& chinese) {
  GameText::Add(key, english, chinese.empty() ? english : chinese);
  return key;
}

}  // namespace KitLevelBook
