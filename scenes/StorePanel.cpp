#include "scenes/StorePanel.h"

#include <array>
#include <string>
#include <string_view>

#include "kit/StoreCatalogue.h"
#include "kit/TMK_StoreManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/Text.h"
#include "scenes/ControlBinding.h"
#include "scenes/UiIcons.h"

using namespace UiStyle;
using UiArt::Icon;
using UiArt::IconSprite;

namespace {

// Above every scene canvas, below the desktop advert and the screen fader.
constexpr int kStoreSortingOrder = 30000;
constexpr Vector2 kCardSize{420, 430};
constexpr Vector2 kPanelSize{1000, 1500};
// Held wide, the four cards stand in one row on a wide panel, at full size.
constexpr Vector2 kWidePanelSize{1860, 1020};

// How an item of the catalogue shows on its card, in the catalogue's order.
struct ItemLook {
  std::string_view identifier;
  const char* name;  // a text key
  Icon icon;
  Color top, bottom;
  const char* captionKey;  // what it gives, under the name
};

constexpr std::array<ItemLook, StoreCatalogue::kItems.size()> kLooks{{
    {StoreCatalogue::kBullets,
     "store.bullets",
     Icon::Bullets,
     {1.0f, 0.45f, 0.7f},
     {0.78f, 0.16f, 0.5f},
     "store.bullets.caption"},
    {StoreCatalogue::kShield,
     "store.shield",
     Icon::Shield,
     {0.4f, 0.9f, 1.0f},
     {0.15f, 0.5f, 0.9f},
     "store.shield.caption"},
    {StoreCatalogue::kExtraTime,
     "store.extraTime",
     Icon::Clock,
     {0.55f, 0.95f, 0.4f},
     {0.15f, 0.62f, 0.3f},
     "store.extraTime.caption"},
    {StoreCatalogue::kGoldenTop,
     "store.goldenTop",
     Icon::Gem,
     {1.0f, 0.85f, 0.35f},
     {0.9f, 0.5f, 0.1f},
     "store.goldenTop.caption"},
}};

constexpr bool LooksFollowTheCatalogue() {
  for (std::size_t i = 0; i < kLooks.size(); ++i) {
    if (kLooks[i].identifier != StoreCatalogue::kItems[i].identifier) return false;
  }
  return true;
}
static_assert(LooksFollowTheCatalogue(), "one look per catalogue item, in its order");

// One item card: the button itself, with the "Icon", "Name" and "Price" children the
// store fills in.
Button* BuildItemCard(Transform* parent, std::size_t index, const StoreItem& item, const ItemLook& look, Vector2 at) {
  const std::string name = "Item" + std::to_string(index);
  GameObject* card = MakeNode(parent, name, {{0.5f, 1}, at, kCardSize});
  Image* face = card->AddComponent<Image>();
  face->sprite =
      UiArt::Panel(kCardSize.x, kCardSize.y, {{0.26f, 0.22f, 0.52f}, {0.16f, 0.12f, 0.36f}, look.top, 5, 44});
  Button* button = card->AddComponent<Button>();
  button->targetGraphic = face;
  button->colors.pressedColor = {0.82f, 0.82f, 0.86f, 1};

  Transform* t = card->transform();
  MakeImage(t, "Badge", {{0.5f, 1}, {0, -22}, {170, 170}},
            UiArt::Badge(170, {look.top, look.bottom, {1, 1, 1, 0.7f}, 5, 0, true}));
  MakeImage(t, "Icon", {{0.5f, 1}, {0, -43}, {128, 128}}, nullptr);
  // One line, which the store fills with the item's name in the player's language.
  MakeLabel(t, "Name", AsIs(""), {{0.5f, 1}, {0, -200}, {kCardSize.x - 20, 60}},
            {36, Palette::Ink, TextAnchor::MiddleCenter, true})
      ->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  MakeLabel(t, "Caption", Say(look.captionKey), {{0.5f, 1}, {0, -256}, {kCardSize.x - 30, 46}}, {30, Palette::InkSoft});

  // The price tag: a coin for coin prices, a gem for the other currency; the price sits on it.
  const bool coins = item.currency == CurrencyTypes::Coins;
  const Box tagBox{{0.5f, 0}, {0, 22}, {260, 80}};
  GameObject* tag = MakeNode(t, "PriceTag", tagBox);
  Image* tagFace = tag->AddComponent<Image>();
  UiArt::PanelLook tagLook = ButtonLook(coins ? ButtonKind::Primary : ButtonKind::Neutral);
  tagLook.radius = 40;
  tagFace->sprite = UiArt::Panel(tagBox.size.x, tagBox.size.y, tagLook);
  tagFace->raycastTarget = false;
  MakeImage(tag->transform(), "Currency", {{0, 0.5f}, {12, 0}, {60, 60}}, coins ? UiArt::Coin() : IconSprite(Icon::Gem),
            coins ? Color::white() : look.top);
  MakeLabel(t, "Price", AsIs(""), {{0.5f, 0}, {35, 24}, {170, 76}}, {46, Palette::Ink, TextAnchor::MiddleCenter, true});
  // How many the player holds, in the top corner; the store keeps it current.
  MakeLabel(t, "Owned", AsIs(""), {{1, 1}, {-18, -14}, {120, 50}}, {36, Palette::Gold, TextAnchor::MiddleRight, true});
  return button;
}

GameObject* BuildPrompt(Transform* parent, TMK_StoreManager* store) {
  GameObject* prompt = MakeModal(parent, "PurchasePrompt", {900, 680}, Say("store.prompt.heading"));
  Transform* card = prompt->transform()->Find("Card");
  store->PromptText = MakeLabel(card, "Question", AsIs(""), {{0.5f, 0.5f}, {0, -20}, {780, 190}});
  Ref<TMK_StoreManager> self = store;
  // Each answer hands the store its own name, as a dialog's buttons hand their labels: the
  // label the player reads is in the player's language.
  auto answer = [&](const char* name, const char* labelKey, const char* answered, float x, ButtonKind kind) {
    Button* button = MakeButton(card, name, Say(labelKey), {{0.5f, 0}, {x, 70}, {360, 150}}, {kind});
    button->onClick.AddListener([self, answered] {
      if (self) self->ConfirmItemPurchase(answered);
    });
  };
  answer("PurchaseButton", "store.purchase", TMK_StoreManager::kPurchaseLabel, -200, ButtonKind::Reward);
  answer("CancelButton", "common.cancel", TMK_StoreManager::kCancelLabel, 200, ButtonKind::Neutral);
  return prompt;
}

}  // namespace

Ref<TMK_StoreManager> PlaceStore() {
  World::AwakeBatch batch;
  GameObject* root = MakeCanvas("Store", kStoreSortingOrder);
  TMK_StoreManager* store = root->AddComponent<TMK_StoreManager>();
  Ref<TMK_StoreManager> self = store;

  GameObject* panel =
      MakeModal(root->transform(), "StorePanel", kPanelSize, Say("store.heading"), Say("store.subheading"));
  store->StorePanel = panel;
  Transform* card = panel->transform()->Find("Card");
  // A wide window narrower than 16:9 shrinks the panel so its close and back buttons stay on it.
  OnWideScreens(card->gameObject(), {{0.5f, 0.5f}, {0, 0}, kWidePanelSize})->fitToCanvas =
      OrientationLayout::Fit::Always;

  store->Coins = MakeCoinPill(card, {{0.5f, 1}, {0, -280}, {300, 100}});
  // Beside the balance it concerns.
  store->Notice = MakeLabel(card, "Notice", AsIs(""), {{1, 1}, {-40, -275}, {300, 110}},
                            {30, Palette::Gold, TextAnchor::MiddleRight, true});
  OnWideScreens(store->Notice->gameObject(), {{0.5f, 1}, {330, -275}, {300, 110}});

  for (std::size_t i = 0; i < StoreCatalogue::kItems.size(); ++i) {
    const StoreItem& item = StoreCatalogue::kItems[i];
    const ItemLook& look = kLooks[i];
    const float x = i % 2 == 0 ? -225.0f : 225.0f;
    const float y = i < 2 ? -400.0f : -850.0f;
    Button* button = BuildItemCard(card, i, item, look, {x, y});
    OnWideScreens(button->gameObject(), {{0.5f, 1}, {450.0f * (static_cast<float>(i) - 1.5f), -400}, kCardSize});
    store->VirtualItems.push_back(
        {look.name, std::string(item.identifier), item.currency, item.price, IconSprite(look.icon), button});
  }

  Button* close = MakeIconButton(card, "CloseButton", {{1, 1}, {-30, -30}, {120, 120}},
                                 {ButtonKind::Danger, IconSprite(Icon::Close)});
  BindTo(close->onClick, store, &TMK_StoreManager::CloseStore);
  Button* back =
      MakeButton(card, "BackButton", Say("common.back"), {{0.5f, 0}, {0, 50}, {520, 130}}, {ButtonKind::Secondary});
  OnWideScreens(back->gameObject(), {{0.5f, 0}, {0, 30}, {520, 130}});
  BindTo(back->onClick, store, &TMK_StoreManager::CloseStore);

  store->PurchasePrompt = BuildPrompt(panel->transform(), store);
  store->PurchasePrompt->SetActive(false);
  return self;
}

Button* MakeStoreButton(Transform* parent, const Box& box, bool stopTime) {
  Button* button =
      MakeIconButton(parent, "StoreButton", box, {ButtonKind::Reward, IconSprite(Icon::Store), Say("store.button")});
  button->onClick.AddListener([stopTime] {
    if (TMK_StoreManager::Instance) TMK_StoreManager::Instance->OpenStore(stopTime);
  });
  return button;
}
