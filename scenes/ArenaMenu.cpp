#include "scenes/ArenaMenu.h"

#include <string>

#include "arena/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiArt.h"
#include "scenes/UiIcons.h"
#include "scenes/UiStyle.h"

namespace {
// Lines its children up in a centred row, in sibling order (the selection rows).
class RowLayout : public Behaviour {
 public:
  float spacing = 200;
  // After every Update, so tiles made during a frame are in place when that frame is drawn.
  void LateUpdate() override {
    const auto& children = transform()->children();
    float n = static_cast<float>(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (auto* rect = children[i]->gameObject()->GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition({(static_cast<float>(i) - (n - 1) / 2) * spacing, 0});
      }
    }
  }
};

// A row of selection buttons with its heading above it; `bottom` is the row's lower edge.
RectTransform* SelectionRow(Transform* parent, const std::string& name, const Words& heading, float bottom) {
  using namespace UiStyle;
  MakeLabel(parent, name + "Heading", heading, {{0.5f, 0}, {0, bottom + 176}, {1000, 50}},
            {.size = FontSize::Caption + 4, .color = Palette::InkSoft, .bold = true});
  GameObject* row = MakeNode(parent, name, {{0.5f, 0}, {0, bottom}, {1040, 170}});
  row->AddComponent<RowLayout>()->spacing = 180;
  return row->GetComponent<RectTransform>();
}

}  // namespace

GameObject* BuildSelectButton() {
  using namespace UiStyle;
  constexpr float kSize = 150;
  GameObject* go = GameObject::Create("SelectButton");
  RectTransform* rect = go->AddComponent<RectTransform>();
  rect->sizeDelta = {kSize, kSize};
  // The face takes the touches; the inner plate carries the tint, so a locked item greys out.
  Image* face = go->AddComponent<Image>();
  face->sprite = UiArt::Panel(kSize, kSize, {Palette::CardBorder, Palette::CardBottom, Color::clear(), 0, 30});
  Table* table = go->AddComponent<Table>();
  table->TableButton = go->AddComponent<Button>();
  Image* highlight =
      MakeImage(go->transform(), "Highlight", {{0.5f, 0.5f}, {0, 0}, {kSize + 20, kSize + 20}},
                UiArt::Panel(kSize + 20, kSize + 20, {Palette::Gold, {1.0f, 0.55f, 0.1f}, {1, 0.95f, 0.7f}, 4, 38}));
  Image* plate = MakeImage(
      go->transform(), "Back", {{0.5f, 0.5f}, {0, 0}, {kSize - 10, kSize - 10}},
      UiArt::Panel(kSize - 10, kSize - 10, {{0.16f, 0.14f, 0.34f}, {0.08f, 0.06f, 0.2f}, Color::clear(), 0, 26}));
  table->TableButton->targetGraphic = plate;
  table->TableButton->colors.pressedColor = {0.82f, 0.82f, 0.86f, 1};
  table->TableButton->colors.disabledColor = {0.5f, 0.5f, 0.58f, 1};
  table->TableIcon = MakeImage(go->transform(), "Icon", {{0.5f, 0.5f}, {0, 4}, {kSize - 30, kSize - 30}}, nullptr);
  table->TableIcon->preserveAspect = true;
  table->HighlightState = highlight->gameObject();
  // The buy button covers the lower part of the item.
  GameObject* buyObject = MakeNode(go->transform(), "PriceButton", {{0.5f, 0}, {0, -14}, {kSize, 54}});
  Image* buyFace = buyObject->AddComponent<Image>();
  UiArt::PanelLook buyLook = ButtonLook(ButtonKind::Primary);
  buyLook.radius = 27;
  buyLook.borderWidth = 3;
  buyFace->sprite = UiArt::Panel(kSize, 54, buyLook);
  Button* buy = buyObject->AddComponent<Button>();
  buy->targetGraphic = buyFace;
  buy->colors.disabledColor = {0.55f, 0.55f, 0.6f, 0.85f};
  // While the item is locked the whole picture is the buy button's too: a tap on it buys,
  // just as a tap on the price does. It goes with the buy button once the item is bought.
  MakeImage(buyObject->transform(), "PictureArea", {{0.5f, 0}, {0, 14}, {kSize, kSize}}, nullptr, Color::clear())
      ->raycastTarget = true;
  MakeImage(buyObject->transform(), "Coin", {{0, 0.5f}, {6, 0}, {42, 42}}, UiArt::Coin());
  table->PriceText = MakeLabel(buyObject->transform(), "Price", AsIs("0"), {{1, 0.5f}, {-10, 0}, {96, 50}},
                               {.size = 34, .bold = true});
  table->PriceButton = buyObject;
  buy->onClick.AddListener([ref = Ref<Table>(table)] {
    if (ref) ref->PurchaseTable();
  });
  table->TableButton->onClick.AddListener([ref = Ref<Table>(table)] {
    if (ref) ref->SelectTable();
  });
  return go;
}

ArenaMenu BuildArenaMenu(Transform* menuCanvas) {
  GameObject* menu = menuCanvas ? menuCanvas->gameObject() : UiStyle::MakeCanvas("MenuCanvas", 0);
  // Lower half of the menu, above the kit's play buttons: the two rows and the start button.
  // The table with the chosen top stays in view above it (the rig's default view).
  GameObject* arenaMenu = UiStyle::MakeNode(menu->transform(), "ArenaMenu", {{0.5f, 0}, {0, 600}, {1060, 710}});
  Transform* mm = arenaMenu->transform();
  // Wide screens: the right half, a little smaller, beside the kit's menu.
  UiStyle::OnWideScreens(arenaMenu, {{0.5f, 0}, {470, 130}, {1060, 710}}, 0.85f)->fitToCanvas =
      OrientationLayout::Fit::Always;
  GameObject* band = UiStyle::MakeNode(mm, "Band", {{0.5f, 0}, {0, 210}, {1060, 500}});
  Image* bandFace = band->AddComponent<Image>();
  bandFace->sprite = UiArt::Panel(
      1060, 500, {{0.1f, 0.08f, 0.25f, 0.72f}, {0.06f, 0.05f, 0.16f, 0.72f}, UiStyle::Palette::CardBorder, 4, 48});
  bandFace->raycastTarget = false;
  RectTransform* topRow = SelectionRow(mm, "TopButtons", Say("arena.tops"), 474);
  RectTransform* tableRow = SelectionRow(mm, "TableButtons", Say("arena.tables"), 236);
  Button* start =
      UiStyle::MakeButton(mm, "StartButton", Say("arena.battle"), {{0.5f, 0}, {0, 0}, {820, 190}},
                          {.icon = UiArt::IconSprite(UiArt::Icon::Play), .caption = Say("arena.battle.caption")});
  start->isMain = true;
  return {menu, topRow, tableRow, start};
}
