/*
 * Builds the settings dialog and connects it to a settings component on the same object. Moving a
 * slider calls the component at once, so a change takes effect before it is saved; save then keeps
 * it, while cancel and close both discard it. Each button finishes by calling the caller's
 * function.
 */
#include "scenes/SettingsPanel.h"

#include <string>

#include "kit/TMK_GameSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "scenes/UiStyle.h"

using namespace UiStyle;
using UiArt::Icon;
using UiArt::IconSprite;

GameObject* BuildSettingsPanel(Transform* parent, std::function<void()> afterButton) {
  GameObject* screen = MakeModal(parent, "SettingsScreen", {900, 1000}, "SETTINGS", "设置");
  Transform* card = screen->transform()->Find("Card");
  Ref<TMK_GameSettings> settings = screen->AddComponent<TMK_GameSettings>();

  struct Row {
    const char* name;
    const char* label;
    Icon icon;
    float y;
  };
  // `y` is the top of the row's label. The slider follows 80 lower and ends at y - 164, and the
  // 120 high icon starts at y - 20, which centres it beside the two.
  const Row rows[] = {{"MusicSlider", "MUSIC  音乐", Icon::Music, -300}, {"SFXSlider", "SOUND  音效", Icon::Speaker, -520}};
  for (const Row& row : rows) {
    MakeImage(card, std::string(row.name) + "Icon", {{0.5f, 1}, {-330, row.y - 20}, {120, 120}}, IconSprite(row.icon),
              Palette::Accent);
    MakeLabel(card, std::string(row.name) + "Label", row.label, {{0.5f, 1}, {60, row.y}, {600, 64}},
              {.size = FontSize::Body, .alignment = TextAnchor::MiddleLeft, .bold = true});
    Slider* slider = MakeSlider(card, row.name, {{0.5f, 1}, {60, row.y - 80}, {600, 84}});
    if (row.icon == Icon::Music) {
      // The slider is stored before its listener is added, because the listener ignores the value
      // it receives and calls a method that takes none.
      settings->MusicSlider = slider;
      slider->onValueChanged.AddListener([settings](float) {
        if (settings) settings->SetMusicVolume();
      });
    } else {
      settings->SFXSlider = slider;
      slider->onValueChanged.AddListener([settings](float) {
        if (settings) settings->SetSFXVolume();
      });
    }
  }

  Button* save =
      MakeButton(card, "SaveButton", "SAVE", {{0.5f, 0}, {-200, 80}, {360, 150}}, {.kind = ButtonKind::Reward});
  // The settings work comes first, so `afterButton` sees its result. It is called without a test
  // and must not be empty: calling an empty std::function throws.
  save->onClick.AddListener([settings, afterButton] {
    if (settings) settings->SaveSettings();
    afterButton();
  });
  Button* cancel =
      MakeButton(card, "CancelButton", "CANCEL", {{0.5f, 0}, {200, 80}, {360, 150}}, {.kind = ButtonKind::Neutral});
  cancel->onClick.AddListener([settings, afterButton] {
    if (settings) settings->DiscardSettings();
    afterButton();
  });
  Button* close = MakeIconButton(card, "CloseButton", {{1, 1}, {-30, -30}, {120, 120}},
                                 {.kind = ButtonKind::Danger, .icon = IconSprite(Icon::Close)});
  close->onClick.AddListener([settings, afterButton] {
    if (settings) settings->DiscardSettings();
    afterButton();
  });
  return screen;
}
