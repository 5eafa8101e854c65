/*
 * Shows running adverts on one full-screen canvas that is built for the first advert and destroyed
 * with the last. The presenter turns Show and Close calls into Add and Remove on a list ordered by
 * arrival, and the last entry is the one on display. Texts and controls change only when the list
 * does, while Update moves the countdown, bar, emblem and coins every frame from the displayed
 * advert's elapsed time. Skip and close report an ending through the advert's callback; the entry
 * itself leaves the list through Close.
 */
#include "scenes/DesktopAdvertOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ControlBinding.h"
#include "scenes/UiStyle.h"

using namespace UiStyle;

namespace {
// Empty whenever no advert is running; Show builds the overlay on demand and Close clears the
// handle again.
Ref<DesktopAdvertOverlay> g_overlay;
constexpr int kCoins = 7;
}  // namespace

class OverlayPresenter : public AdvertPresenter {
 public:
  void Show(int id, const Showing& showing, std::function<void(Ending)> end) override {
    if (!g_overlay) g_overlay = DesktopAdvertOverlay::Build();
    g_overlay->Add({id, showing, 0, std::move(end)});
  }
  void Close(int id) override {
    // Remove returns false once the list is empty, and only then is the canvas destroyed. Closing
    // one of several adverts, or an id that is not in the list while others run, keeps the overlay
    // up.
    if (g_overlay && !g_overlay->Remove(id)) {
      DestroyImmediate(g_overlay->gameObject());
      g_overlay.reset();
    }
  }
};

void DesktopAdvertOverlay::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  AdvertPresenter::Install(std::make_shared<OverlayPresenter>());
}

DesktopAdvertOverlay* DesktopAdvertOverlay::Build() {
  World::AwakeBatch batch;
  GameObject* canvas = MakeCanvas(kObjectName, kSortingOrder);
  DontDestroyOnLoad(canvas);
  Transform* root = canvas->transform();
  Image* backdrop = MakeBackdrop(root);
  backdrop->raycastTarget = true;  // the game behind waits until the advert is over
  DesktopAdvertOverlay* overlay = canvas->AddComponent<DesktopAdvertOverlay>();

  for (int i = 0; i < kCoins; ++i) {
    Image* coin = MakeImage(root, "Coin" + std::to_string(i), {{0.5f, 1}, {0, 0}, {120, 120}}, UiArt::Coin());
    // Update places the coins every frame, so the position given above does not last.
    overlay->coins_.emplace_back(coin->transform());
  }
  Image* emblem = MakeImage(root, "Emblem", {{0.5f, 0.5f}, {0, 220}, {560, 560}}, UiArt::TopEmblem());
  overlay->emblem_ = emblem->transform();

  GameObject* tag = MakeNode(root, "Tag", {{0, 1}, {40, -50}, {230, 90}});
  tag->AddComponent<Image>()->sprite = UiArt::Panel(230, 90, {{1, 0.85f, 0.3f}, {0.95f, 0.6f, 0.1f}, {}, 0, 45});
  MakeLabel(tag->transform(), "Text", Say("advert.tag"), {{0.5f, 0.5f}, {0, 0}, {230, 90}},
            {.size = 44, .color = {0.2f, 0.1f, 0.05f}, .bold = true});

  GameObject* timer = MakeNode(root, "Timer", {{1, 1}, {-40, -40}, {140, 140}});
  timer->AddComponent<Image>()->sprite =
      UiArt::Badge(140, {{0.1f, 0.08f, 0.25f, 0.9f}, {0.05f, 0.04f, 0.14f, 0.9f}, Palette::Gold, 6, 0});
  // The "3" is a placeholder: Show calls Add right after building, and Add runs Update, which
  // writes the real count.
  overlay->countdown_ = MakeLabel(timer->transform(), "Countdown", AsIs("3"), {{0.5f, 0.5f}, {0, 0}, {140, 140}},
                                  {.size = 72, .color = Palette::Gold, .bold = true});

  overlay->headline_ = MakeLabel(root, "Headline", AsIs(""), {{0.5f, 0.5f}, {0, -170}, {1000, 160}},
                                 {.size = 120, .color = Palette::Gold, .bold = true});
  overlay->caption_ = MakeLabel(root, "Caption", AsIs(""), {{0.5f, 0.5f}, {0, -300}, {1000, 90}},
                                {.size = 60, .color = Palette::Accent, .bold = true});
  overlay->note_ = MakeLabel(root, "Note", AsIs(""), {{0.5f, 0.5f}, {0, -390}, {1000, 70}},
                             {.size = FontSize::Caption, .color = Palette::InkSoft});

  GameObject* bar = MakeNode(root, "Bar", {{0.5f, 0}, {0, 180}, {840, 56}});
  MakeImage(bar->transform(), "Track", {{0.5f, 0.5f}, {0, 0}, {840, 56}},
            UiArt::Panel(840, 56, {Palette::Track, {0.14f, 0.12f, 0.3f}, {0.5f, 0.45f, 0.85f}, 3, 28}));
  // The fill is 12 units smaller than its track both ways, which leaves an even margin of 6 around
  // it.
  Image* fill = MakeImage(bar->transform(), "Progress", {{0.5f, 0.5f}, {0, 0}, {828, 44}},
                          UiArt::Panel(828, 44, ButtonLook(ButtonKind::Reward)));
  fill->type = Image::Type::Filled;
  fill->SetFillAmount(0);
  overlay->progress_ = fill;

  // A video's controls: skip it (no reward), or close the player (the showing fails).
  GameObject* controls = MakeFill(root, "Controls");
  Button* skip = MakeButton(controls->transform(), "Skip", Say("advert.skip"), {{0.5f, 0}, {0, 330}, {460, 130}},
                            {.kind = ButtonKind::Secondary});
  Button* close = MakeButton(controls->transform(), "Close", AsIs("✕"), {{0, 1}, {300, -50}, {110, 110}},
                             {.kind = ButtonKind::Danger});
  BindTo(skip->onClick, overlay, &DesktopAdvertOverlay::EndNewest, AdvertPresenter::Ending::Skipped);
  BindTo(close->onClick, overlay, &DesktopAdvertOverlay::EndNewest, AdvertPresenter::Ending::Closed);
  overlay->controls_ = controls;
  return overlay;
}

// Runs Update at once so that the countdown, bar and animation belong to the new advert straight
// away instead of still showing the previous one or the placeholders.
void DesktopAdvertOverlay::Add(Running running) {
  running_.push_back(std::move(running));
  ShowNewest();
  Update();
}

bool DesktopAdvertOverlay::Remove(int id) {
  std::erase_if(running_, [id](const Running& r) { return r.id == id; });
  // This check must come before ShowNewest, which reads the last entry and so needs a list that is
  // not empty.
  if (running_.empty()) return false;
  ShowNewest();
  return true;
}

void DesktopAdvertOverlay::ShowNewest() {
  const AdvertPresenter::Showing& s = running_.back().showing;
  if (headline_) headline_->text = s.headline;
  if (caption_) caption_->text = s.caption;
  if (note_) {
    note_->text =
        s.controls ? "Watch to the end for the reward, or skip it." : "Your reward arrives when the countdown ends.";
  }
  if (controls_) controls_->SetActive(s.controls);
}

// Does nothing for an advert without controls, even if a click still arrives. The callback gets
// the ending that was bound to the button, Skipped or Closed.
void DesktopAdvertOverlay::EndNewest(AdvertPresenter::Ending ending) {
  if (running_.empty() || !running_.back().showing.controls) return;
  running_.back().end(ending);
}

void DesktopAdvertOverlay::Update() {
  // Unscaled time keeps adverts running while the game's time is slowed or stopped. Every advert
  // advances, including those covered by a newer one, and each stops at its own length. Reaching
  // that length does not call the end callback.
  for (Running& r : running_) r.elapsed = std::min(r.elapsed + Time::unscaledDeltaTime(), r.showing.seconds);
  if (running_.empty()) return;
  const Running& shown = running_.back();
  // Avoids dividing by zero below. An advert of 0 seconds stays at elapsed 0, so it shows a count
  // of 1 and an empty bar.
  const float seconds = shown.showing.seconds > 0 ? shown.showing.seconds : 1;
  const float elapsed = shown.elapsed;
  float remaining = seconds - elapsed;
  // Rounds up, so a 3-second advert opens on 3 and reads 0 only at its end. The small subtraction
  // absorbs float error: 2.00005 seconds left reads 2, not 3.
  if (countdown_) countdown_->text = std::to_string(static_cast<int>(std::ceil(remaining - 1e-4f)));
  if (progress_) progress_->SetFillAmount(elapsed / seconds);
  // The emblem spins in place (it swings in width as a turning top does) and hops.
  if (emblem_) {
    float turn = std::cos(elapsed * 9.0f);
    // The width swings between 0.82 and 1 while the height stays the same.
    emblem_->SetLocalScale({0.82f + 0.18f * std::fabs(turn), 1, 1});
    RectTransform* rect = emblem_->gameObject()->GetComponent<RectTransform>();
    // The hop rises from 220 to 250; 220 is the height Build gives the emblem, so change both
    // together.
    rect->SetAnchoredPosition({0, 220 + 30 * std::fabs(std::sin(elapsed * 4.0f))});
  }
  // Coins rain down from above the top edge, each on its own lane and pace.
  for (std::size_t i = 0; i < coins_.size(); ++i) {
    if (!coins_[i]) continue;
    // Gives lane centres as fractions of the width, symmetric about 0. With 7 coins and the factor
    // 980 below they run from -420 to 420 in steps of 140, which keeps the 120-wide coins apart.
    float lane = (static_cast<float>(i) + 0.5f) / coins_.size() - 0.5f;
    float speed = 520 + 90 * static_cast<float>(i % 3);
    // Each coin falls from 120 above the top edge to nearly 1980 below it, then wraps back up. The
    // 310 per coin staggers them: at time 0 coin 0 is at 120 and coin 1 at -190.
    float y = -std::fmod(elapsed * speed + 310.0f * static_cast<float>(i), 2100.0f) + 120;
    coins_[i]->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({lane * 980, y});
  }
}
