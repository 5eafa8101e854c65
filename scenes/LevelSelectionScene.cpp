#include "scenes/LevelSelectionScene.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/TMKSettings.h"
#include "kit/TMK_LevelSelection.h"
#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ControlBinding.h"
#include "scenes/ProcessSingletons.h"
#include "scenes/StorePanel.h"
#include "scenes/UiIcons.h"
#include "scenes/UiStyle.h"
#include "trials/KitLevelBook.h"

using namespace UiStyle;
using UiArt::Icon;
using UiArt::IconSprite;

namespace {

constexpr Vector2 kLevelButtonSize{260, 220};
constexpr int kColumns = 3;
// Two more buttons than the settings' ten playable levels: new tables to come, always locked.
constexpr int kLevelButtons = 12;

// What a level asks of the player, from the level book: its name and time in gold, then its
// objectives in order.
// The summary's key; its text in each language is made here from the level's own lines.
std::string LevelSummary(const KitLevelBook::Level& level, int number) {
  std::string clock;
  if (level.timer) {
    const int seconds = level.seconds % 60;
    clock = "  " + std::to_string(level.minutes + level.seconds / 60) + (seconds < 10 ? ":0" : ":") +
            std::to_string(seconds);
  }
  auto summary = [&](const std::string& name, auto instruction) {
    std::string line = "<color=#FFCC40><b>" + name + clock + "</b></color>\n";
    bool first = true;
    for (const KitLevelBook::Objective& objective : level.objectives) {
      if (objective.kind == KitLevelBook::ObjectiveKind::Tutorial) continue;
      line += (first ? "" : " · ") + instruction(objective);
      first = false;
    }
    return line;
  };
  const std::string chineseName = level.nameZh.empty() ? level.name : level.nameZh;
  return KitLevelBook::Remember("levelSummary." + std::to_string(number),
                                summary(level.name, [](const KitLevelBook::Objective& o) { return o.instruction; }),
                                summary(chineseName, [](const KitLevelBook::Objective& o) {
                                  return o.instructionZh.empty() ? o.instruction : o.instructionZh;
                                }));
}

// Where the grid may go, in canvas units from the screen's top (below the title) and bottom
// (above the brief, which sits at 320 and is 290 tall in portrait).
constexpr Vector2 kGridSize{900, 1000};
constexpr float kGridTop = 300, kGridTopWide = 265, kGridBottom = 610, kGridBottomWide = 20;
constexpr float kGridScaleWide = 0.78f, kGridGapWide = 40;

// A tablet's screen is shorter than a phone's in canvas units, and a wide one shorter still:
// the grid shrinks to the room between the title and the brief instead of running under it.
// On a wide screen that is not wide enough for both, it also keeps left of the brief.
class LevelGridFit : public Behaviour {
 public:
  Ref<Transform> brief;

  void LateUpdate() override {
    Transform* parent = transform()->parent();
    if (!parent) return;
    const float height = RectTransform::PlacementOf(parent).localSize.y;
    const Vector2 screen = Input::ScreenSize();
    const bool wide = screen.x > screen.y;
    const float room = height - (wide ? kGridTopWide + kGridBottomWide : kGridTop + kGridBottom);
    float scale = std::clamp(room / kGridSize.y, 0.4f, wide ? kGridScaleWide : 1.0f);
    if (wide && brief) {
      const float left = RectTransform::PlacementOf(transform()).min.x;
      const float briefLeft = RectTransform::PlacementOf(brief.get()).min.x;
      scale = std::min(scale, (briefLeft - kGridGapWide - left) / kGridSize.x);
    }
    if (transform()->localScale().x != scale) transform()->SetLocalScale({scale, scale, 1});
  }
};

// A locked level shows its padlock plate, and one beyond the playable levels says it is still
// to come; an open one shows its number over the stars it was won with (unlit ones before
// its first win).
class LevelButtonLook : public Behaviour {
 public:
  static constexpr Color kUnlit{0.42f, 0.38f, 0.68f};
  int level = 1;
  Ref<Button> button;
  Ref<GameObject> padlock;
  Ref<GameObject> comingSoon;
  std::vector<Ref<Image>> stars;

  void LateUpdate() override {
    if (!button) return;
    const bool open = button->interactable;
    Show(padlock, !open);
    Show(comingSoon, !open && level > TMKSettings::GetPlayableLevels());
    const int won = SaveData::Instance ? SaveData::Instance->StarsOf(level) : 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
      if (!stars[i]) continue;
      Show(stars[i]->gameObject(), open);
      stars[i]->color = static_cast<int>(i) < won ? Palette::Gold : kUnlit;
    }
  }

 private:
  static void Show(GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
  }
  static void Show(const Ref<GameObject>& go, bool shown) { Show(go.get(), shown); }
};

void BuildLevelButton(Transform* panel, int index) {
  const int row = index / kColumns, column = index % kColumns;
  const Vector2 at{(column - 1) * 300.0f, -static_cast<float>(row) * 250.0f};
  GameObject* go = MakeNode(panel, "Level" + std::to_string(index + 1), {{0.5f, 1}, at, kLevelButtonSize});
  Image* face = go->AddComponent<Image>();
  face->sprite = UiArt::Panel(kLevelButtonSize.x, kLevelButtonSize.y,
                              {{0.30f, 0.26f, 0.62f}, {0.17f, 0.13f, 0.40f}, Palette::CardBorder, 5, 44, true});
  Button* button = go->AddComponent<Button>();
  button->targetGraphic = face;
  button->colors.pressedColor = {0.82f, 0.82f, 0.86f, 1};
  button->colors.disabledColor = {0.42f, 0.42f, 0.5f, 1};
  // The number is the button's first label, the one level selection writes.
  MakeLabel(go->transform(), "Number", AsIs(""), {{0.5f, 0.5f}, {0, 24}, {kLevelButtonSize.x, 150}},
            {.size = 100, .color = Palette::Gold, .bold = true});
  LevelButtonLook* look = go->AddComponent<LevelButtonLook>();
  look->level = index + 1;
  look->button = button;
  for (int i = 0; i < SaveData::kMaxStars; ++i) {
    const Box box{{0.5f, 0}, {static_cast<float>(i - 1) * 62.0f, 16}, {58, 58}};
    Image* star = MakeImage(go->transform(), "Star" + std::to_string(i + 1), box, IconSprite(Icon::Star, 58),
                            LevelButtonLook::kUnlit);
    star->raycastTarget = false;
    look->stars.emplace_back(star);
  }
  const bool toCome = index >= TMKSettings::GetPlayableLevels();
  // A level still to come has its padlock raised over the words that say so.
  const float lock = toCome ? 100.0f : 130.0f;
  Image* padlock = MakeImage(go->transform(), "Padlock", {{0.5f, 0.5f}, {0, toCome ? 36.0f : 0.0f}, {lock, lock}},
                             IconSprite(Icon::Lock), Palette::InkSoft);
  look->padlock = padlock->gameObject();
  if (toCome) {
    Text* soon = MakeLabel(go->transform(), "ComingSoon", Say("levels.comingSoon"), {{0.5f, 0}, {0, 14}, {250, 90}},
                           {.size = 30, .color = Palette::InkSoft, .bold = true});
    soon->raycastTarget = false;
    look->comingSoon = soon->gameObject();
  }
}

// The screen's coin pill keeps up with the balance: the store spends from it while it lies
// over this screen.
class FollowCoins : public Behaviour {
 public:
  void LateUpdate() override {
    auto* label = GetComponent<Text>();
    if (!label || !SaveData::Instance) return;
    std::string coins = std::to_string(SaveData::Instance->Coins);
    if (label->text != coins) label->text = std::move(coins);
  }
};

// The frame the screen moves onto the selected level; it stretches over its parent.
GameObject* BuildHighlight(Transform* parent) {
  GameObject* frame = MakeFill(parent, "HighlightState");
  Image* image = frame->AddComponent<Image>();
  const Vector2 size = kLevelButtonSize;
  image->sprite = UiArt::Panel(size.x, size.y, {Color::clear(), Color::clear(), Palette::Gold, 12, 44});
  image->raycastTarget = false;
  MakeImage(frame->transform(), "Glow", {{0.5f, 0}, {0, -26}, {120, 36}},
            UiArt::Panel(120, 36, {Palette::Gold, {1.0f, 0.55f, 0.1f}, Color::clear(), 0, 18}));
  return frame;
}

}  // namespace

void BuildLevelSelectionScene() {
  World::AwakeBatch batch;
  PlaceProcessSingletons();
  GameObject* canvas = MakeCanvas("LevelCanvas");
  Transform* root = canvas->transform();
  MakeBackdrop(root);

  GameObject* screen = MakeFill(root, "LevelSelection");
  TMK_LevelSelection* selection = screen->AddComponent<TMK_LevelSelection>();
  selection->PreviousScene = Scenes::MainMenu;
  selection->NextScene = Scenes::PlayerSelection;
  selection->EnableLoadingScreen = false;
  selection->EnableLevelInfo = true;
  selection->EnableDynamicLabels = true;
  const std::optional<KitLevelBook::Book> book = KitLevelBook::Load();
  for (int i = 0; i < kLevelButtons; ++i) {
    const bool written = book && i < static_cast<int>(book->levels.size());
    selection->LevelInfo.push_back(written ? LevelSummary(book->levels[static_cast<std::size_t>(i)], i + 1)
                                           : "levels.soonInfo");
  }
  Transform* s = screen->transform();
  Button* back = MakeIconButton(s, "BackButton", {{0, 1}, {40, -44}, {136, 136}},
                                {.kind = ButtonKind::Neutral, .icon = IconSprite(Icon::Left)});
  BindTo(back->onClick, selection, &TMK_LevelSelection::BackButton);
  MakeTitle(s, "Title", Say("levels.title"), {{0.5f, 1}, {0, -52}, {480, 120}}, {.size = 84, .color = Palette::Gold});
  MakeLabel(s, "Subtitle", Say("levels.subtitle"), {{0.5f, 1}, {0, -172}, {560, 76}},
            {.size = 54, .color = Palette::Accent, .bold = true});
  MakeCoinPill(s, {{1, 1}, {-36, -56}, {256, 112}})->gameObject()->AddComponent<FollowCoins>();

  GameObject* levels = MakeNode(s, "LevelsPanel", {{0.5f, 1}, {0, -kGridTop}, kGridSize});
  for (int i = 0; i < kLevelButtons; ++i) BuildLevelButton(levels->transform(), i);
  selection->LevelsPanel = levels;
  selection->HighlightState = BuildHighlight(levels->transform());
  // Wide screens: the grid in the left half, the level's brief above NEXT in the right.
  OnWideScreens(levels, {{0, 1}, {300, -kGridTopWide}, kGridSize}, kGridScaleWide);
  LevelGridFit* fit = levels->AddComponent<LevelGridFit>();

  GameObject* info = MakeNode(s, "InfoPanel", {{0.5f, 0}, {0, 320}, {960, 290}});
  Image* infoFace = info->AddComponent<Image>();
  infoFace->sprite = UiArt::Panel(960, 290, {Palette::CardTop, Palette::CardBottom, Palette::CardBorder, 5, 50});
  infoFace->raycastTarget = false;
  OnWideScreens(info, {{1, 0}, {-60, 330}, {960, 290}}, 0.8f);
  fit->brief = info->transform();
  // Small enough for a level's objectives on three lines.
  MakeImage(info->transform(), "InfoIcon", {{0, 0.5f}, {36, 0}, {110, 110}}, UiArt::TopEmblem());
  selection->InfoPanel = info;
  selection->InfoText = MakeLabel(info->transform(), "InfoText", AsIs(""), {{0, 0.5f}, {170, 0}, {760, 270}},
                                  {.size = 36, .alignment = TextAnchor::MiddleLeft});

  MakeStoreButton(s, {{0, 0}, {70, 120}, {170, 170}}, false);
  Button* next =
      MakeButton(s, "NextButton", Say("levels.next"), {{1, 0}, {-60, 100}, {640, 190}},
                 {.kind = ButtonKind::Primary, .icon = IconSprite(Icon::Play), .caption = Say("levels.next.caption")});
  next->isMain = true;
  BindTo(next->onClick, selection, &TMK_LevelSelection::NextButton);
}
