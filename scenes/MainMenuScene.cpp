#include "scenes/MainMenuScene.h"

#include <functional>

#include "kit/TMK_MainMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ArenaScene.h"
#include "scenes/ProcessSingletons.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UiIcons.h"
#include "scenes/UiStyle.h"

using namespace UiStyle;
using UiArt::Icon;
using UiArt::IconSprite;

namespace {

// Buttons whose operation makes no sound of its own get the button sound as well. The menu
// is held by handle: a click that arrives after it is gone does nothing.
void OnClick(Button* button, TMK_MainMenu* menu, std::function<void(TMK_MainMenu&)> action, bool withSound) {
  button->onClick.AddListener([menu = Ref<TMK_MainMenu>(menu), action = std::move(action), withSound] {
    if (!menu) return;
    if (withSound) menu->ButtonPressed();
    action(*menu);
  });
}

GameObject* BuildExitScreen(Transform* parent, TMK_MainMenu* menu) {
  GameObject* screen = MakeModal(parent, "ExitScreen", {900, 700}, Say("menu.exit.heading"), Say("menu.exit.question"));
  Transform* card = screen->transform()->Find("Card");
  MakeLabel(card, "Body", Say("menu.exit.body"), {{0.5f, 0.5f}, {0, -20}, {780, 80}},
            {.size = FontSize::Body, .color = Palette::InkSoft});
  Button* yes = MakeButton(card, "YesButton", Say("common.yes"), {{0.5f, 0}, {-200, 80}, {360, 150}},
                           {.kind = ButtonKind::Danger});
  OnClick(
      yes, menu, [](TMK_MainMenu& m) { m.ExitGame(); }, true);
  Button* no = MakeButton(card, "NoButton", Say("common.no"), {{0.5f, 0}, {200, 80}, {360, 150}});
  OnClick(
      no, menu, [](TMK_MainMenu& m) { m.CloseExitScreen(); }, false);
  return screen;
}

// Asks before the progress is wiped: a single stray tap must not cost a player everything.
GameObject* BuildResetScreen(Transform* parent, TMK_MainMenu* menu) {
  GameObject* screen =
      MakeModal(parent, "ResetScreen", {900, 760}, Say("menu.reset.heading"), Say("menu.reset.warning"));
  Transform* card = screen->transform()->Find("Card");
  MakeLabel(card, "Body", Say("menu.reset.body"), {{0.5f, 0.5f}, {0, -30}, {780, 140}},
            {.size = FontSize::Body, .color = Palette::InkSoft});
  Ref<GameObject> self = screen;
  Button* confirm = MakeButton(card, "ConfirmButton", Say("menu.reset.confirm"), {{0.5f, 0}, {-200, 80}, {360, 150}},
                               {.kind = ButtonKind::Danger});
  OnClick(
      confirm, menu,
      [self](TMK_MainMenu& m) {
        m.ResetGame();
        if (self) self->SetActive(false);
      },
      true);
  Button* cancel = MakeButton(card, "CancelButton", Say("common.cancel"), {{0.5f, 0}, {200, 80}, {360, 150}},
                              {.kind = ButtonKind::Neutral});
  OnClick(
      cancel, menu,
      [self](TMK_MainMenu&) {
        if (self) self->SetActive(false);
      },
      true);
  screen->SetActive(false);
  return screen;
}

void BuildKitMenu(Transform* canvas) {
  GameObject* menuGo = MakeFill(canvas, "MainMenu");
  TMK_MainMenu* menu = menuGo->AddComponent<TMK_MainMenu>();
  menu->NextScene = Scenes::LevelSelection;
  menu->SurvivalModeScene = Scenes::PlayerSelection;
  menu->EnableLoadingScreen = false;
  menu->CurrentScene = Scenes::MainMenu;
  Transform* root = menuGo->transform();

  // Top bar: settings on the left, the title in the middle, the coin balance on the right.
  // The band below it belongs to the arena's top and table selection.
  Button* settings = MakeIconButton(root, "SettingsButton", {{0, 1}, {40, -44}, {136, 136}},
                                    {.kind = ButtonKind::Neutral, .icon = IconSprite(Icon::Gear)});
  OnClick(
      settings, menu, [](TMK_MainMenu& m) { m.OpenSettingsScreen(); }, false);
  menu->Coins = MakeCoinPill(root, {{1, 1}, {-36, -56}, {256, 112}});

  // Wide screens put the kit's menu in the left half and the arena's selection in the right;
  // windows squarer than the layouts were drawn for shrink them rather than cut them off.
  constexpr float kLeft = -480;
  // A dark plate under the title and its second line: they read the same on every table.
  const Box plate{{0.5f, 1}, {0, -34}, {500, 228}};
  Image* titlePlate = MakeImage(
      root, "TitlePlate", plate,
      UiArt::Panel(500, 228, {{0.1f, 0.08f, 0.25f, 0.82f}, {0.06f, 0.05f, 0.16f, 0.82f}, Palette::CardBorder, 4, 44}));
  OnWideScreens(titlePlate->gameObject(), {plate.anchor, {kLeft, plate.offset.y}, plate.size})->fitToCanvas =
      OrientationLayout::Fit::Always;
  Text* title = MakeTitle(root, "Title", Say("game.title"), {{0.5f, 1}, {0, -52}, {480, 120}},
                          {.size = 84, .color = Palette::Gold});
  TitleOnWideScreens(title, {{0.5f, 1}, {kLeft, -52}, {480, 120}});
  Text* subtitle = MakeLabel(root, "Subtitle", Say("game.subtitle"), {{0.5f, 1}, {0, -172}, {480, 76}},
                             {.size = 54, .color = Palette::Accent, .bold = true});
  OnWideScreens(subtitle->gameObject(), {{0.5f, 1}, {kLeft, -172}, {480, 76}})->fitToCanvas =
      OrientationLayout::Fit::Always;

  // Play, side by side under the arena's selection band and its start button, then the
  // free coins; kept slim so the arena's start button leads. Each caption says what the
  // mode holds.
  Button* play =
      MakeButton(root, "PlayButton", Say("menu.play"), {{0.5f, 0}, {-255, 445}, {490, 130}},
                 {.kind = ButtonKind::Secondary, .icon = IconSprite(Icon::Play), .caption = Say("menu.play.caption")});
  OnClick(
      play, menu, [](TMK_MainMenu& m) { m.PlayLevelsMode(); }, false);
  OnWideScreens(play->gameObject(), {{0.5f, 0}, {kLeft - 230, 470}, {490, 130}}, 0.9f)->fitToCanvas =
      OrientationLayout::Fit::Always;
  Button* survival = MakeButton(
      root, "SurvivalButton", Say("menu.survival"), {{0.5f, 0}, {255, 445}, {490, 130}},
      {.kind = ButtonKind::Neutral, .icon = IconSprite(Icon::Shield), .caption = Say("menu.survival.caption")});
  OnClick(
      survival, menu, [](TMK_MainMenu& m) { m.PlaySurvivalMode(); }, false);
  OnWideScreens(survival->gameObject(), {{0.5f, 0}, {kLeft + 230, 470}, {490, 130}}, 0.9f)->fitToCanvas =
      OrientationLayout::Fit::Always;
  Button* freeCoins = MakeButton(
      root, "FreeCoinsButton", Say("menu.freeCoins"), {{0.5f, 0}, {0, 300}, {1000, 120}},
      {.kind = ButtonKind::Reward, .icon = IconSprite(Icon::Video), .caption = Say("menu.freeCoins.caption")});
  OnClick(
      freeCoins, menu, [](TMK_MainMenu& m) { m.Get500CoinsMethod(); }, true);
  OnWideScreens(freeCoins->gameObject(), {{0.5f, 0}, {kLeft, 320}, {1000, 120}}, 0.9f)->fitToCanvas =
      OrientationLayout::Fit::Always;

  // Bottom row of round buttons.
  Button* vibrate = MakeIconButton(
      root, "VibrateButton", {{0.5f, 0}, {-345, 110}, {150, 150}},
      {.kind = ButtonKind::Neutral, .icon = IconSprite(Icon::VibrateOn), .caption = Say("menu.vibrate")});
  OnClick(
      vibrate, menu, [](TMK_MainMenu& m) { m.ToggleVibrate(); }, true);
  menu->VibrateButton = vibrate->gameObject()->transform()->Find("Icon")->gameObject()->GetComponent<Image>();
  menu->VibrateSprite = {IconSprite(Icon::VibrateOff), IconSprite(Icon::VibrateOn)};
  Button* privacy =
      MakeIconButton(root, "PrivacyButton", {{0.5f, 0}, {-115, 110}, {150, 150}},
                     {.kind = ButtonKind::Neutral, .icon = IconSprite(Icon::Shield), .caption = Say("menu.privacy")});
  OnClick(
      privacy, menu, [](TMK_MainMenu& m) { m.PrivacyDialogue(); }, true);
  Button* reset =
      MakeIconButton(root, "ResetButton", {{0.5f, 0}, {115, 110}, {150, 150}},
                     {.kind = ButtonKind::Neutral, .icon = IconSprite(Icon::Reset), .caption = Say("menu.reset")});
  Button* exit =
      MakeIconButton(root, "ExitButton", {{0.5f, 0}, {345, 110}, {150, 150}},
                     {.kind = ButtonKind::Neutral, .icon = IconSprite(Icon::Door), .caption = Say("menu.exit")});
  OnClick(
      exit, menu, [](TMK_MainMenu& m) { m.OpenExitScreen(); }, false);
  const float row[] = {-345, -115, 115, 345};
  Button* round[] = {vibrate, privacy, reset, exit};
  for (int i = 0; i < 4; ++i)
    OnWideScreens(round[i]->gameObject(), {{0.5f, 0}, {kLeft + row[i], 90}, {150, 150}})->fitToCanvas =
        OrientationLayout::Fit::Always;

  // Panels last, so they lie over everything else.
  menu->SettingsScreen = BuildSettingsPanel(root, [menu] { menu->ButtonPressed(); });
  menu->ExitScreen = BuildExitScreen(root, menu);
  Ref<GameObject> resetScreen = BuildResetScreen(root, menu);
  OnClick(
      reset, menu,
      [resetScreen](TMK_MainMenu&) {
        if (resetScreen) resetScreen->SetActive(true);
      },
      true);
}

}  // namespace

void BuildMainMenuScene() {
  World::AwakeBatch batch;
  PlaceProcessSingletons();
  GameObject* canvas = MakeCanvas("MenuCanvas");
  // The arena is what the player sees behind the menu; the kit menu and its panels come
  // after it so they lie on top.
  BuildArenaScene(canvas->transform());
  BuildKitMenu(canvas->transform());
}
