#pragma once
// A label's words: a key of the text tables with its values, or (names, numbers) a text shown
// as it is. A label showing a key keeps it on its object, and shows it again, in the new
// language, whenever the player changes language.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

class Text;

struct Words {
  std::string key;            // empty: `asIs` is shown
  std::vector<Words> values;  // for the text's {0}, {1}, ...
  std::string asIs;
  bool empty() const { return key.empty() && asIs.empty(); }
  // Whether it reads differently in another language.
  bool FollowsLanguage() const;
  std::string Resolve() const;
};
// A text that reads the same in every language: a number, a name.
inline Words AsIs(std::string text) { return {{}, {}, std::move(text)}; }
// A text of the tables: Say("pause.title"), Say("arena.joins", {name, "1", "3"}), or with
// values that are texts of the tables themselves: Say("objective.timed", {Say(key), AsIs("12")}).
inline Words Say(std::string key, std::vector<Words> values = {}) { return {std::move(key), std::move(values), {}}; }
inline Words Say(std::string key, const std::vector<std::string>& values) {
  std::vector<Words> asIs;
  for (const std::string& value : values) asIs.push_back(AsIs(value));
  return Say(std::move(key), std::move(asIs));
}

class LocalizedText : public Behaviour {
 public:
  LocalizedText();
  ~LocalizedText() override;

  // Puts `words` in `text` now and, for a key, at every change of language; `afterShown`
  // runs after each (a title fits its box again) and stays for later words given without
  // one. Words as they are end the label's key.
  static void Show(Text* text, const Words& words, std::function<void()> afterShown = nullptr);
  // Every label showing a key shows it again, in the language now chosen.
  static void ShowAllAgain();

  const Words& words() const { return words_; }

 private:
  void ShowNow();

  Ref<Text> text_;
  Words words_;
  std::function<void()> afterShown_;
};
