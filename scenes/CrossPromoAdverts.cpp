/*
 * Builds three adverts out of UI nodes, each with a component that opens the store link, and
 * returns them inactive. The icon and the native card hang under a parent the caller gives and
 * need only be activated. The interstitial has its own canvas and must be shown through
 * ShowInterstitial, which also hides the dismiss button and starts the coroutine that brings it
 * back. Its close listener ends the showing by dismissing the advert, restoring the level's pace
 * and hiding the canvas, which stays built for another showing.
 */
#include "scenes/CrossPromoAdverts.h"

#include <string>

#include "kit/KitFlow.h"
#include "kit/LevelPace.h"
#include "monetization/CrossPromoAds.h"
#include "monetization/PWSettings.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ControlBinding.h"
#include "scenes/UiIcons.h"
#include "scenes/UiStyle.h"

using namespace UiStyle;
using UiArt::PromoCover;
using UiArt::PromoGame;

namespace CrossPromoAdverts {
namespace {
// Sits below the consent panel (31500), the desktop advert overlay (32000) and the frame-rate
// counter (32500), so those draw over the interstitial.
constexpr int kInterstitialSortingOrder = 31000;

// Adds the small advert label that all three adverts carry. The text size follows the height of
// the box and is cut to a whole number: a height of 44 gives 24, a height of 56 gives 30.
void AdTag(Transform* parent, const Box& box) {
  GameObject* tag = MakeNode(parent, "AdTag", box);
  tag->AddComponent<Image>()->sprite =
      UiArt::Panel(box.size.x, box.size.y, {{1, 0.85f, 0.3f}, {0.95f, 0.6f, 0.1f}, {}, 0, box.size.y / 2});
  MakeLabel(tag->transform(), "Text", Say("advert.tag"), {{0.5f, 0.5f}, {0, 0}, box.size},
            {.size = static_cast<int>(box.size.y * 0.55f), .color = {0.2f, 0.1f, 0.05f}, .bold = true});
}
}  // namespace

GameObject* MakeIcon(Transform* parent) {
  // Only BottomRight selects the right side; every other setting falls to the left. The anchor and
  // the offset's sign change together so that the icon moves inwards: anchor 1 with -40 on the
  // right, anchor 0 with 40 on the left.
  const bool right = PWSettings::GetPellamIconPosition() == PWSettings::IconPosition::BottomRight;
  GameObject* icon =
      MakeNode(parent, "PellamIconAd", {{right ? 1.0f : 0.0f, 0}, {right ? -40.0f : 40.0f, 40}, {230, 270}});
  auto* ad = icon->AddComponent<IconAdFunctionality>().get();
  Image* frame = MakeImage(icon->transform(), "Frame", {{0.5f, 1}, {0, 0}, {230, 230}},
                           UiArt::Panel(230, 230, {Palette::Gold, {0.95f, 0.55f, 0.1f}, {}, 0, 44}));
  frame->raycastTarget = false;
  MakeImage(icon->transform(), "Cover", {{0.5f, 1}, {0, -10}, {210, 210}}, PromoCover(PromoGame::MarbleMeadow, 210));
  Button* open = icon->AddComponent<Button>();
  BindTo(open->onClick, ad, &IconAdFunctionality::OpenStoreLink);
  MakeLabel(icon->transform(), "Name", AsIs("Marble Meadow"), {{0.5f, 0}, {0, 0}, {260, 40}},
            {.size = 30, .color = Palette::Ink, .bold = true});
  AdTag(icon->transform(), {{1, 1}, {10, 10}, {80, 44}});
  icon->SetActive(false);
  return icon;
}

GameObject* MakeNative(Transform* parent) {
  GameObject* card = MakeNode(parent, "PellamNativeAd", {{0.5f, 0}, {0, 330}, {1000, 300}});
  auto* ad = card->AddComponent<NativeAdFunctionality>().get();
  card->AddComponent<Image>()->sprite =
      UiArt::Panel(1000, 300, {{0.98f, 0.97f, 1.0f}, {0.86f, 0.88f, 0.98f}, {0.55f, 0.45f, 0.95f}, 4, 40});
  MakeImage(card->transform(), "Cover", {{0, 0.5f}, {30, 0}, {240, 240}}, PromoCover(PromoGame::CometKites, 240));
  MakeLabel(card->transform(), "Name", AsIs("Comet Kites"), {{0, 1}, {300, -40}, {420, 70}},
            {.size = 56, .color = {0.2f, 0.12f, 0.4f}, .alignment = TextAnchor::MiddleLeft, .bold = true});
  MakeLabel(card->transform(), "Line", Say("promo.kites.line"), {{0, 0.5f}, {300, -10}, {430, 60}},
            {.size = 34, .color = {0.35f, 0.3f, 0.55f}, .alignment = TextAnchor::MiddleLeft});
  MakeLabel(card->transform(), "Sponsored", Say("promo.sponsored", {"Glimmerbay"}), {{0, 0}, {300, 30}, {430, 50}},
            {.size = 28, .color = {0.5f, 0.45f, 0.65f}, .alignment = TextAnchor::MiddleLeft});
  Button* install = MakeButton(card->transform(), "InstallButton", Say("promo.install"),
                               {{1, 0.5f}, {-30, 0}, {250, 120}}, {.kind = ButtonKind::Reward});
  BindTo(install->onClick, ad, &NativeAdFunctionality::OpenStoreLink);
  AdTag(card->transform(), {{1, 1}, {-20, -20}, {80, 44}});
  card->SetActive(false);
  return card;
}

// The returned object is the canvas, while the advert's component sits on the "Advert" node
// beneath it, beside the dimming layer. Code that holds the result therefore has to search the
// children for the component, as ShowInterstitial does.
GameObject* MakeInterstitial(float dismissDelay) {
  World::AwakeBatch batch;
  GameObject* canvas = MakeCanvas("PellamInterstitialAd", kInterstitialSortingOrder);
  Transform* root = canvas->transform();
  Image* dim = MakeFill(root, "Dim")->AddComponent<Image>();
  dim->color = {0.02f, 0.01f, 0.06f, 0.9f};
  dim->raycastTarget = true;  // the game behind waits until the advert is closed

  GameObject* advert = MakeNode(root, "Advert", {{0.5f, 0.5f}, {0, 0}, {960, 1500}});
  advert->AddComponent<Image>()->sprite =
      UiArt::Panel(960, 1500, {{0.3f, 0.14f, 0.38f}, {0.12f, 0.06f, 0.22f}, Palette::Gold, 6, 60});
  auto* ad = advert->AddComponent<InterstitialAdFunctionality>().get();
  ad->adAnim = advert->AddComponent<Animator>().get();
  // Only stored here; the wait begins when ShowInterstitial starts the coroutine, so an advert
  // built long before it is shown still gets its full delay.
  ad->dismissButtonDelay = dismissDelay;
  Transform* a = advert->transform();
  MakeImage(a, "Cover", {{0.5f, 1}, {0, -60}, {840, 840}}, PromoCover(PromoGame::LanternLeap, 840));
  MakeLabel(a, "Name", AsIs("Lantern Leap"), {{0.5f, 0}, {0, 470}, {880, 130}},
            {.size = 110, .color = Palette::Gold, .bold = true});
  MakeLabel(a, "Line", Say("promo.lanterns.line"), {{0.5f, 0}, {0, 330}, {880, 120}},
            {.size = 44, .color = Palette::InkSoft});
  Button* play = MakeButton(a, "PlayButton", Say("promo.playFree"), {{0.5f, 0}, {0, 150}, {520, 150}},
                            {.kind = ButtonKind::Reward});
  Ref<InterstitialAdFunctionality> ref = ad;
  BindTo(play->onClick, ad, &InterstitialAdFunctionality::OpenStoreLink);
  AdTag(a, {{0, 1}, {40, -40}, {110, 56}});

  // Closing hides the whole advert and lets time run again, as fast as whatever still holds
  // it (a store or a level underneath) allows.
  Button* close = MakeIconButton(a, "DismissButton", {{1, 1}, {-30, -30}, {120, 120}},
                                 {.kind = ButtonKind::Danger, .icon = UiArt::IconSprite(UiArt::Icon::Close)});
  Ref<GameObject> whole = canvas;
  // Follow comes after DismissAd so that it has the last word on the game's speed. It stands
  // outside both handle checks, so the pace is restored even if the advert or its canvas has
  // already gone.
  close->onClick.AddListener([ref, whole] {
    KitFlow::PlaySound(SoundType::ButtonPressed);
    if (ref) ref->DismissAd();
    LevelPace::Follow();
    if (whole) whole->SetActive(false);
  });
  // The whole button object is handed over, not just its Button component, because showing and
  // hiding it works by activating the object.
  ad->dismissButton = close->gameObject();
  close->gameObject()->SetActive(false);
  canvas->SetActive(false);
  return canvas;
}

// Activates the canvas first, then finds the advert's component among its children and starts the
// delay on it. A null advert is ignored.
void ShowInterstitial(GameObject* advert) {
  if (!advert) return;
  advert->SetActive(true);
  if (auto* ad = advert->GetComponentInChildren<InterstitialAdFunctionality>()) {
    // Matters from the second showing on: the close listener hides the canvas but not the button
    // itself, which could otherwise be there from the start, before the delay has run.
    if (ad->dismissButton) ad->dismissButton->SetActive(false);
    ad->StartCoroutine(ad->ActivateDismissButton());
  }
}
}  // namespace CrossPromoAdverts
