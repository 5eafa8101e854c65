/*
 * Watches the save system's failure text each frame and, at the first one, builds a card that
 * fades in, stays and fades out. Install creates a watcher that survives scene changes; its Update
 * either waits for a failure or, while a card exists, runs the card's clock. The card is a
 * separate persistent canvas, so a scene change doesn't cut the notice short.
 */
#include "scenes/SaveFailureNotice.h"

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
constexpr Vector2 kCardSize{960, 250};
}  // namespace

void SaveFailureNotice::Install() {
  if (watcher_) return;
  GameObject* go = GameObject::Create("SaveFailureWatch");
  DontDestroyOnLoad(go);
  watcher_ = go->AddComponent<SaveFailureNotice>();
}

void SaveFailureNotice::Update() {
  if (!card_) {
    const std::string& failure = TMK_SaveLoad::SaveFailure();
    // The flag is what stops a lasting failure from opening a new card as soon as the old one is
    // destroyed.
    if (!failure.empty() && !shownThisRun_) Show(failure);
    return;
  }
  // Real time: a paused game still shows and then clears the notice.
  shownFor_ += Time::unscaledDeltaTime();
  const float left = kSeconds - shownFor_;
  // The smaller of time shown and time left drives the fade, so one formula covers both ends: at
  // 0.2 seconds, and again at 5.8, alpha is 0.2 / 0.4 = 0.5.
  if (fade_) fade_->alpha = std::clamp(std::min(shownFor_, left) / kFadeSeconds, 0.0f, 1.0f);
  if (left <= 0) Destroy(card_.get());
}

void SaveFailureNotice::Show(const std::string& reason) {
  shownThisRun_ = true;
  shownFor_ = 0;
  World::AwakeBatch batch;
  GameObject* canvas = MakeCanvas(kObjectName, kSortingOrder);
  DontDestroyOnLoad(canvas);
  card_ = canvas;
  fade_ = canvas->AddComponent<CanvasGroup>();
  fade_->alpha = 0;
  fade_->blocksRaycasts = false;
  fade_->interactable = false;

  GameObject* card = MakeNode(canvas->transform(), "Card", {{0.5f, 1}, {0, -170}, kCardSize});
  Image* panel = card->AddComponent<Image>();
  panel->sprite = UiArt::Panel(kCardSize.x, kCardSize.y,
                               {{0.55f, 0.14f, 0.18f, 0.96f}, {0.34f, 0.07f, 0.12f, 0.96f}, Palette::Gold, 6, 44});
  panel->raycastTarget = false;
  MakeLabel(card->transform(), "Headline", kHeadline, {{0.5f, 1}, {0, -30}, {900, 90}},
            {.size = FontSize::Heading, .color = Palette::Gold, .bold = true});
  MakeLabel(card->transform(), "Reason", "What you earn now is lost when the game closes (" + reason + ").",
            {{0.5f, 0}, {0, 30}, {900, 110}}, {.size = FontSize::Caption, .color = Palette::Ink});
}
