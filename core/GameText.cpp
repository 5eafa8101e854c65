/*
 * Looks up texts by key in an English and a Chinese table and fills in their numbered values. Get
 * picks the current language and hands over to In, which finds the key and passes the text through
 * WithValues. Both tables are read together on first use and stay in g_tables until Reload or a
 * process reset drops them. Problem reports read failures first, then keys that the two tables do
 * not share.
 */
#include "core/GameText.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/device/JsonInput.h"
#include "platform/device/Resources.h"
#include "platform/engine/Log.h"

namespace {
struct Table {
  // The transparent comparison lets In search with a string_view without building a string first.
  std::map<std::string, std::string, std::less<>> texts;
  std::string problem;  // empty when the table read whole
};

std::string FileOf(const char* table) { return Resources::AssetRoot() + "/resources/" + table + ".json"; }

Table Read(const char* name) {
  Table table;
  const std::string path = FileOf(name);
  JsonInput::Parsed<nlohmann::json> read = JsonInput::ReadFile(path);
  if (read.status == JsonInput::Status::Missing) {
    table.problem = "the text table " + path + " is missing";
    return table;
  }
  if (!read) {
    table.problem = "the text table " + path + " is damaged: " + read.reason;
    return table;
  }
  // A file can parse and still be, say, an array; only an object has keys to look up.
  if (!read.value.is_object()) {
    table.problem = "the text table " + path + " is not one object of texts";
    return table;
  }
  for (const auto& [key, text] : read.value.items()) {
    if (!text.is_string()) {
      table.problem = "the text table " + path + " holds a text that is not a string: ";
      table.problem += key;
      // Texts taken before the bad one are dropped, so a table with a problem is empty rather than
      // half filled.
      table.texts.clear();
      return table;
    }
    table.texts.emplace(key, text.get<std::string>());
  }
  return table;
}

struct Tables {
  Table english = Read(GameText::kEnglishTable);
  Table chinese = Read(GameText::kChineseTable);
  const Table& Of(Language language) const { return language == Language::Chinese ? chinese : english; }
};

std::optional<Tables> g_tables;
std::set<std::string, std::less<>> g_reported;  // keys logged once as missing
const ProcessReset forget{[] {
  g_tables.reset();
  g_reported.clear();
}};

const Tables& Loaded() {
  // Even a failed read fills g_tables, so a missing file is not tried again on every lookup.
  if (!g_tables) g_tables.emplace();
  return *g_tables;
}

// Works on its own copy, so the table keeps its marks. "{0} has {1}" with "Ann" and "3" becomes
// "Ann has 3"; a mark with no value given stays in the text.
std::string WithValues(std::string text, const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search goes on behind the inserted value, so a value that contains its own mark, such as
    // "{0}" for {0}, cannot loop forever.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size())) {
      text.replace(at, mark.size(), values[i]);
    }
  }
  return text;
}

// The keys of `a` that `b` lacks, joined for a message.
std::string Lacking(const Table& a, const Table& b) {
  std::string keys;
  for (const auto& entry : a.texts) {
    if (!b.texts.contains(entry.first)) keys += (keys.empty() ? "" : ", ") + entry.first;
  }
  return keys;
}
}  // namespace

std::string GameText::Get(std::string_view key, const std::vector<std::string>& values) {
  return In(LanguageSetting::Current(), key, values);
}

std::string GameText::In(Language language, std::string_view key, const std::vector<std::string>& values) {
  const Table& table = Loaded().Of(language);
  auto found = table.texts.find(key);
  if (found == table.texts.end()) {
    // The set is shared by both languages, so a key is logged once until the next reload, even
    // when labels ask for it again and again.
    if (g_reported.emplace(key).second) {
      Log::Error("No text for " + std::string(key) + (table.problem.empty() ? "" : ": " + table.problem));
    }
    return std::string(key);
  }
  return WithValues(found->second, values);
}

std::vector<std::string> GameText::Keys(Language language) {
  std::vector<std::string> keys;
  for (const auto& entry : Loaded().Of(language).texts) keys.push_back(entry.first);
  return keys;
}

std::optional<std::string> GameText::Problem() {
  const Tables& tables = Loaded();
  // Read failures come first because a failed table is empty: the key comparison below would list
  // every key of the other table and hide the real cause.
  for (const Table* table : {&tables.english, &tables.chinese}) {
    if (!table->problem.empty()) return table->problem;
  }
  if (std::string keys = Lacking(tables.english, tables.chinese); !keys.empty()) {
    return "the Chinese text table lacks " + keys;
  }
  if (std::string keys = Lacking(tables.chinese, tables.english); !keys.empty()) {
    return "the English text table lacks " + keys;
  }
  return std::nullopt;
}

void GameText::Add(const std::string& key, const std::string& english, const std::string& chinese) {
  // Makes sure g_tables holds a value before it is dereferenced. A key already present gets the
  // new text in both tables.
  Loaded();
  g_tables->english.texts.insert_or_assign(key, english);
  g_tables->chinese.texts.insert_or_assign(key, chinese);
}

void GameText::Reload() {
  g_tables.reset();
  g_reported.clear();
}
