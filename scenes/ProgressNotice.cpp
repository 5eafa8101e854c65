/*
 * Keeps one watcher for the whole run, which asks TMK_SaveLoad for news each frame and puts up a
 * card when a save was reset or cannot be written. With no card up, Update looks for something to
 * tell and Show builds the card and restarts its clock. Later updates fade the card and destroy
 * it, after which the search resumes, so two notices due together appear one after the other.
 */
#include "scenes/ProgressNotice.h"

#include <algorithm>

#include "core/TMK_SaveLoad.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "scenes/UiStyle.h"

using namespace UiStyle;

namespace {
constexpr float kFadeSeconds = 0.4f;
constexpr float kCardWidth = 960;
constexpr float kFailureHeight = 250;
constexpr float kResetHeight = 370;
}  // namespace

void ProgressNotice::Install() {
  if (watcher_) return;
  GameObject* go = GameObject::Create("ProgressWatch");
  DontDestroyOnLoad(go);
  watcher_ = go->AddComponent<ProgressNotice>();
}

Words ProgressNotice::ResetText(const std::string& keptAs) {
  // Kept in its own place when it could not be moved aside: nothing is written over it.
  const bool inPlace = keptAs == TMK_SaveLoad::GetSavePath();
  return Say(inPlace ? "notice.saveReset.keptInPlace" : "notice.saveReset.keptAside", {keptAs});
}

void ProgressNotice::Update() {
  if (!card_) {
    const std::string& keptAs = TMK_SaveLoad::DamagedSaveKeptAs();
    const std::string& failure = TMK_SaveLoad::SaveFailure();
    if (!keptAs.empty() && keptAs != resetShownFor_) {
      resetShownFor_ = keptAs;
      Show(Say(kResetHeadline), ResetText(keptAs), kResetSeconds, kResetHeight);
    } else if (!failure.empty() && !failureShown_) {
      // Not cleared when saving works again, so a later failure in the same run stays silent.
      failureShown_ = true;
      Show(Say(kFailureHeadline), Say("notice.saveFailed.body", {failure}), kFailureSeconds, kFailureHeight);
    }
    return;
  }
  // Real time: a paused game still shows and then clears the notice.
  shownFor_ += Time::unscaledDeltaTime();
  const float left = seconds_ - shownFor_;
  // The nearer end of the card's life sets the fade. For 6 seconds, alpha is 0.5 at 0.2 s, 1 from
  // 0.4 s to 5.6 s, then falls to 0.
  if (fade_) fade_->alpha = std::clamp(std::min(shownFor_, left) / kFadeSeconds, 0.0f, 1.0f);
  if (left <= 0) Destroy(card_.get());
}

void ProgressNotice::Show(const Words& headline, const Words& body, float seconds, float height) {
  shownFor_ = 0;
  seconds_ = seconds;
  World::AwakeBatch batch;
  GameObject* canvas = MakeCanvas(kObjectName, kSortingOrder);
  DontDestroyOnLoad(canvas);
  card_ = canvas;
  fade_ = canvas->AddComponent<CanvasGroup>();
  fade_->alpha = 0;
  fade_->blocksRaycasts = false;
  fade_->interactable = false;

  const Vector2 size{kCardWidth, height};
  GameObject* card = MakeNode(canvas->transform(), "Card", {{0.5f, 1}, {0, -170}, size});
  Image* panel = card->AddComponent<Image>();
  panel->sprite =
      UiArt::Panel(size.x, size.y, {{0.55f, 0.14f, 0.18f, 0.96f}, {0.34f, 0.07f, 0.12f, 0.96f}, Palette::Gold, 6, 44});
  panel->raycastTarget = false;
  MakeLabel(card->transform(), "Headline", headline, {{0.5f, 1}, {0, -30}, {900, 90}},
            {.size = FontSize::Heading, .color = Palette::Gold, .bold = true});
  // The body gets the height less 140: 110 units for a failure and 230 for a reset, whose text
  // includes where the file is kept.
  MakeLabel(card->transform(), "Reason", body, {{0.5f, 0}, {0, 30}, {900, height - 140}},
            {.size = FontSize::Caption, .color = Palette::Ink});
}
