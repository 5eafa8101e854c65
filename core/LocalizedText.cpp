#include "core/LocalizedText.h"

#include <algorithm>

#include "core/GameText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace {
// Every label that shows a key, whether its object is shown or not: a hidden panel opened
// after a change of language reads in the new one.
std::vector<LocalizedText*>& Shown() {
  static std::vector<LocalizedText*> labels;
  return labels;
}
}  // namespace

bool Words::FollowsLanguage() const { return !key.empty(); }

std::string Words::Resolve() const {
  if (key.empty()) return asIs;
  std::vector<std::string> texts;
  for (const Words& value : values) texts.push_back(value.Resolve());
  return GameText::Get(key, texts);
}

LocalizedText::LocalizedText() { Shown().push_back(this); }

LocalizedText::~LocalizedText() { std::erase(Shown(), this); }

void LocalizedText::Show(Text* text, const Words& words, std::function<void()> afterShown) {
  LocalizedText* own = text->gameObject()->GetComponent<LocalizedText>();
  if (!words.FollowsLanguage() && !own) {
    text->text = words.asIs;
    if (afterShown) afterShown();
    return;
  }
  if (!own) own = text->gameObject()->AddComponent<LocalizedText>();
  own->text_ = text;
  own->words_ = words;
  if (afterShown) own->afterShown_ = std::move(afterShown);
  own->ShowNow();
}

void LocalizedText::ShowAllAgain() {
  // A label's after-shown step may not add or remove labels, but a copy costs little.
  const std::vector<LocalizedText*> labels = Shown();
  for (LocalizedText* label : labels) {
    if (label->words_.FollowsLanguage()) label->ShowNow();
  }
}

void LocalizedText::ShowNow() {
  if (!text_) return;
  text_->text = words_.Resolve();
  if (afterShown_) afterShown_();
}
