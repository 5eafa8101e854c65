#include "scenes/SettingsPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Language.h"
#include "kit/TMK_GameSettings.h"
#include "platform/engine/DeviceBuild.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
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
constexpr float kWideHeight = 1030;     // room for the language under the volumes
constexpr float kWideLanguageY = -690;  // under the second volume

using SettingsOperation = void (TMK_GameSettings::*)();

struct SliderRow {
  const char* name;
  const char* labelKey;
  Icon icon;
  Ref<Slider> TMK_GameSettings::*field;
  SettingsOperation onChange;
};

struct SwitchRow {
  const char* name;
  const char* labelKey;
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
  PlaceBoth(MakeLabel(card, std::string(row.name) + "Label", Say(row.labelKey), labelBox,
                      {.size = FontSize::Body, .alignment = TextAnchor::MiddleLeft, .bold = true})
                ->gameObject(),
            labelBox, shift);
  Slider* slider = MakeSlider(card, row.name, sliderBox);
  PlaceBoth(slider->gameObject(), sliderBox, shift);
  (settings.get()->*row.field) = slider;
  BindTo(slider->onValueChanged, settings.get(), row.onChange);
}

// A row of the panel: its icon and its label, left of what it sets (`labelWidth` wide).
Transform* BuildRowNode(Transform* card, const std::string& name, const char* labelKey, Icon icon, float labelWidth,
                        const Box& wide, float tallY) {
  const Vector2 size{kWidth - 80, kSwitchHeight};
  GameObject* node = MakeNode(card, name + "Row", {{0.5f, 1}, {0, tallY}, size});
  OnWideScreens(node, {wide.anchor, wide.offset, size});
  Transform* t = node->transform();
  MakeImage(t, "Icon", {{0, 0.5f}, {30, 0}, {100, 100}}, IconSprite(icon), Palette::Accent);
  MakeLabel(t, "Label", Say(labelKey), {{0, 0.5f}, {160, 0}, {labelWidth, 120}},
            {.size = 42, .alignment = TextAnchor::MiddleLeft, .bold = true});
  return t;
}

// One switch: its icon, its label and the switch, in a row of their own.
Toggle* BuildSwitchNode(Transform* card, const char* name, const char* labelKey, Icon icon, float tallY, float wideY) {
  Transform* row = BuildRowNode(card, name, labelKey, icon, 410, {{0.5f, 1}, {kWideSwitchShift, wideY}, {}}, tallY);
  return MakeSwitch(row, name, {{1, 0.5f}, {-30, 0}, {180, 90}});
}

// One comfort switch, kept by the settings with the volumes.
void BuildSwitchRow(Transform* card, const Ref<TMK_GameSettings>& settings, const SwitchRow& row, float tallY,
                    float wideY) {
  Toggle* toggle = BuildSwitchNode(card, row.name, row.labelKey, row.icon, tallY, wideY);
  (settings.get()->*row.field) = toggle;
  BindTo(toggle->onValueChanged, settings.get(), row.onChange);
}

// The trials' ghost of a level's best win: kept at once, as the menu's vibration switch is.
void BuildGhostRow(Transform* card, float tallY, float wideY) {
  Toggle* toggle = BuildSwitchNode(card, "GhostToggle", "settings.ghost", Icon::Play, tallY, wideY);
  toggle->SetIsOnWithoutNotify(KitGhost::Shown());
  toggle->onValueChanged.AddListener([](bool on) { KitGhost::SetShown(on); });
}

// The language, kept at once and shown at once: every text on screen changes as it is
// tapped. Each language is named in its own words, so a player lost in the other finds theirs;
// the chosen one is lit.
void BuildLanguageRow(Transform* card, float tallY, const Box& wide) {
  Transform* row = BuildRowNode(card, "Language", "settings.language", Icon::Speaker, 280, wide, tallY);
  struct Choice {
    const char* name;
    const char* words;
    Language language;
    float x;
  };
  const Choice choices[] = {{"ChineseButton", "中文", Language::Chinese, -205},
                            {"EnglishButton", "English", Language::English, -20}};
  std::vector<Ref<GameObject>> lit;
  std::vector<Button*> buttons;
  for (const Choice& choice : choices) {
    Button* button = MakeButton(row, choice.name, AsIs(choice.words), {{1, 0.5f}, {choice.x, 0}, {175, 96}},
                                {.kind = ButtonKind::Neutral});
    Image* mark = MakeImage(button->transform(), "Chosen", {{0.5f, 0}, {0, -12}, {140, 10}},
                            UiArt::Panel(140, 10, {Palette::Gold, Palette::Gold, Color::clear(), 0, 5}));
    mark->raycastTarget = false;
    mark->gameObject()->SetActive(LanguageSetting::Current() == choice.language);
    lit.emplace_back(mark->gameObject());
    buttons.push_back(button);
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->onClick.AddListener([lit, i, language = choices[i].language] {
      for (std::size_t j = 0; j < lit.size(); ++j) {
        if (lit[j]) lit[j]->SetActive(j == i);
      }
      LanguageSetting::Set(language);
    });
  }
}
}  // namespace

GameObject* BuildSettingsPanel(Transform* parent, const std::function<void()>& afterButton) {
  const std::vector<SliderRow> sliders = {
      {"MusicSlider", "settings.music", Icon::Music, &TMK_GameSettings::MusicSlider, &TMK_GameSettings::SetMusicVolume},
      {"SFXSlider", "settings.sound", Icon::Speaker, &TMK_GameSettings::SFXSlider, &TMK_GameSettings::SetSFXVolume}};
  std::vector<SwitchRow> switches = {{"CameraShakeToggle", "settings.cameraShake", Icon::VibrateOn,
                                      &TMK_GameSettings::CameraShakeToggle, &TMK_GameSettings::SetCameraShake},
                                     {"SteeringRingToggle", "settings.steeringRing", Icon::Drag,
                                      &TMK_GameSettings::SteeringRingToggle, &TMK_GameSettings::SetSteeringRing}};
  // A frame-rate counter is for desktop players.
  if (!kDeviceBuild) {
    switches.push_back({"FrameCounterToggle", "settings.frameCounter", Icon::Clock,
                        &TMK_GameSettings::FrameCounterToggle, &TMK_GameSettings::SetFrameCounter});
  }
  // The comfort switches, then the ghost's, then the language.
  const float lastRowBottom = -kSwitchTopTall + kSwitchStep * static_cast<float>(switches.size() + 1) + kSwitchHeight;
  GameObject* screen =
      MakeModal(parent, "SettingsScreen", {kWidth, lastRowBottom + kBelowRows}, Say("settings.heading"));
  Transform* card = screen->transform()->Find("Card");
  // Wide, the switches stand in one column: a fourth row makes the card taller, within the
  // 1,080 units of a landscape canvas. The language sits under the volumes.
  const float wideHeight =
      std::min(1070.0f, kWideHeight + kSwitchStep * std::max(0.0f, static_cast<float>(switches.size() + 1) - 3));
  const Box languageWide{{0.5f, 1}, {kWideSliderShift, kWideLanguageY}, {}};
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
  BuildLanguageRow(card, kSwitchTopTall - ghostStep - kSwitchStep, languageWide);

  Button* save = MakeButton(card, "SaveButton", Say("settings.save"), {{0.5f, 0}, {-200, 80}, {360, 150}},
                            {.kind = ButtonKind::Reward});
  save->onClick.AddListener([settings, afterButton] {
    if (settings) settings->SaveSettings();
    afterButton();
  });
  Button* cancel = MakeButton(card, "CancelButton", Say("common.cancel"), {{0.5f, 0}, {200, 80}, {360, 150}},
                              {.kind = ButtonKind::Neutral});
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
