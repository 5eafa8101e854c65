#include "scenes/SettingsPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/TMK_GameSettings.h"
#include "platform/engine/DeviceBuild.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/ComfortTexts.h"
#include "scenes/ControlBinding.h"
#include "scenes/UiIcons.h"
#include "scenes/UiStyle.h"
#include "trials/KitGhost.h"

using namespace UiStyle;
using UiArt::Icon;
using UiArt::IconSprite;

namespace {
// Tall screens stack the volumes over the comfort switches; wide ones set them side by side,
// so the card stays within a landscape screen's height.
constexpr float kWidth = 900;
constexpr float kSliderTop = -300;
constexpr float kSliderStep = 220;
constexpr float kSwitchTopTall = -740;
constexpr float kSwitchTopWide = -290;
constexpr float kSwitchStep = 130;
constexpr float kSwitchHeight = 120;
constexpr float kBelowRows = 290;  // the buttons and the margin over them
constexpr float kWideWidth = 1700;
constexpr float kWideSliderShift = -410;
constexpr float kWideSwitchShift = 420;
constexpr float kWideHeight = 960;

using SettingsOperation = void (TMK_GameSettings::*)();

struct SliderRow {
  const char* name;
  const char* label;
  Icon icon;
  Ref<Slider> TMK_GameSettings::*field;
  SettingsOperation onChange;
};

struct SwitchRow {
  const char* name;
  const char* label;
  Icon icon;
  Ref<Toggle> TMK_GameSettings::*field;
  SettingsOperation onChange;
};

// Placed at `tall` on tall screens and moved by `wideShift` on wide ones.
void PlaceBoth(GameObject* control, const Box& tall, Vector2 wideShift) {
  OnWideScreens(control, {tall.anchor, tall.offset + wideShift, tall.size});
}

void BuildSliderRow(Transform* card, const Ref<TMK_GameSettings>& settings, const SliderRow& row, float y) {
  const Vector2 shift{kWideSliderShift, 0};
  const Box iconBox{{0.5f, 1}, {-330, y - 20}, {120, 120}};
  const Box labelBox{{0.5f, 1}, {60, y}, {600, 64}};
  const Box sliderBox{{0.5f, 1}, {60, y - 80}, {600, 84}};
  Image* icon = MakeImage(card, std::string(row.name) + "Icon", iconBox, IconSprite(row.icon), Palette::Accent);
  PlaceBoth(icon->gameObject(), iconBox, shift);
  PlaceBoth(MakeLabel(card, std::string(row.name) + "Label", row.label, labelBox,
                      {.size = FontSize::Body, .alignment = TextAnchor::MiddleLeft, .bold = true})
                ->gameObject(),
            labelBox, shift);
  Slider* slider = MakeSlider(card, row.name, sliderBox);
  PlaceBoth(slider->gameObject(), sliderBox, shift);
  (settings.get()->*row.field) = slider;
  BindTo(slider->onValueChanged, settings.get(), row.onChange);
}

// One switch: its icon, its two-line label and the switch, in a row of their own.
Toggle* BuildSwitchNode(Transform* card, const char* name, const char* label, Icon icon, float tallY, float wideY) {
  const Vector2 size{kWidth - 80, kSwitchHeight};
  GameObject* node = MakeNode(card, std::string(name) + "Row", {{0.5f, 1}, {0, tallY}, size});
  OnWideScreens(node, {{0.5f, 1}, {kWideSwitchShift, wideY}, size});
  Transform* t = node->transform();
  MakeImage(t, "Icon", {{0, 0.5f}, {30, 0}, {100, 100}}, IconSprite(icon), Palette::Accent);
  MakeLabel(t, "Label", label, {{0, 0.5f}, {160, 0}, {410, 120}},
            {.size = 42, .alignment = TextAnchor::MiddleLeft, .bold = true});
  return MakeSwitch(t, name, {{1, 0.5f}, {-30, 0}, {180, 90}});
}

// One comfort switch, kept by the settings with the volumes.
void BuildSwitchRow(Transform* card, const Ref<TMK_GameSettings>& settings, const SwitchRow& row, float tallY,
                    float wideY) {
  Toggle* toggle = BuildSwitchNode(card, row.name, row.label, row.icon, tallY, wideY);
  (settings.get()->*row.field) = toggle;
  BindTo(toggle->onValueChanged, settings.get(), row.onChange);
}

// The trials' ghost of a level's best win: kept at once, as the menu's vibration switch is.
void BuildGhostRow(Transform* card, float tallY, float wideY) {
  Toggle* toggle = BuildSwitchNode(card, "GhostToggle", "GHOST RUN\n最佳幽灵", Icon::Play, tallY, wideY);
  toggle->SetIsOnWithoutNotify(KitGhost::Shown());
  toggle->onValueChanged.AddListener([](bool on) { KitGhost::SetShown(on); });
}
}  // namespace

GameObject* BuildSettingsPanel(Transform* parent, const std::function<void()>& afterButton) {
  const std::vector<SliderRow> sliders = {
      {"MusicSlider", "MUSIC  音乐", Icon::Music, &TMK_GameSettings::MusicSlider, &TMK_GameSettings::SetMusicVolume},
      {"SFXSlider", "SOUND  音效", Icon::Speaker, &TMK_GameSettings::SFXSlider, &TMK_GameSettings::SetSFXVolume}};
  std::vector<SwitchRow> switches = {{"CameraShakeToggle", ComfortTexts::kCameraShake, Icon::VibrateOn,
                                      &TMK_GameSettings::CameraShakeToggle, &TMK_GameSettings::SetCameraShake},
                                     {"SteeringRingToggle", ComfortTexts::kSteeringRing, Icon::Drag,
                                      &TMK_GameSettings::SteeringRingToggle, &TMK_GameSettings::SetSteeringRing}};
  // A frame-rate counter is for desktop players.
  if (!kDeviceBuild) {
    switches.push_back({"FrameCounterToggle", ComfortTexts::kFrameCounter, Icon::Clock,
                        &TMK_GameSettings::FrameCounterToggle, &TMK_GameSettings::SetFrameCounter});
  }
  // The comfort switches, then the ghost's.
  const float lastSwitchBottom = -kSwitchTopTall + kSwitchStep * static_cast<float>(switches.size()) + kSwitchHeight;
  GameObject* screen = MakeModal(parent, "SettingsScreen", {kWidth, lastSwitchBottom + kBelowRows}, "SETTINGS", "设置");
  Transform* card = screen->transform()->Find("Card");
  // Wide, the switches stand in one column: a fourth row makes the card taller, within the
  // 1,080 units of a landscape canvas.
  const float wideHeight =
      std::min(1070.0f, kWideHeight + kSwitchStep * std::max(0.0f, static_cast<float>(switches.size() + 1) - 3));
  OnWideScreens(card->gameObject(), {{0.5f, 0.5f}, {0, 0}, {kWideWidth, wideHeight}})->fitToCanvas =
      OrientationLayout::Fit::Always;
  Ref<TMK_GameSettings> settings = screen->AddComponent<TMK_GameSettings>();

  for (std::size_t i = 0; i < sliders.size(); ++i) {
    BuildSliderRow(card, settings, sliders[i], kSliderTop - kSliderStep * static_cast<float>(i));
  }
  for (std::size_t i = 0; i < switches.size(); ++i) {
    const float step = kSwitchStep * static_cast<float>(i);
    BuildSwitchRow(card, settings, switches[i], kSwitchTopTall - step, kSwitchTopWide - step);
  }

  const float ghostStep = kSwitchStep * static_cast<float>(switches.size());
  BuildGhostRow(card, kSwitchTopTall - ghostStep, kSwitchTopWide - ghostStep);

  Button* save =
      MakeButton(card, "SaveButton", "SAVE", {{0.5f, 0}, {-200, 80}, {360, 150}}, {.kind = ButtonKind::Reward});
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
