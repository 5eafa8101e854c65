#include "scenes/FrameRateCounter.h"

#include <cmath>
#include <string>

#include "core/ComfortSettings.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ComfortTexts.h"
#include "scenes/UiStyle.h"

using namespace UiStyle;

void FrameRateCounter::Install() {
  if (placed_) return;
  World::AwakeBatch batch;
  GameObject* canvas = MakeCanvas(kObjectName, kSortingOrder);
  DontDestroyOnLoad(canvas);
  FrameRateCounter* counter = canvas->AddComponent<FrameRateCounter>();
  placed_ = counter;
  GameObject* readout = MakeNode(canvas->transform(), "Readout", {{0, 1}, {16, -16}, {210, 64}});
  Image* back = readout->AddComponent<Image>();
  back->sprite = UiArt::Panel(210, 64, {{0.02f, 0.01f, 0.06f, 0.6f}, {0.02f, 0.01f, 0.06f, 0.6f}, Color::clear(), 0, 32});
  back->raycastTarget = false;
  counter->Label = MakeLabel(readout->transform(), "Text", ComfortTexts::FrameRate(0), {{0.5f, 0.5f}, {0, 0}, {190, 60}},
                             {.size = FontSize::Caption, .color = Palette::Gold, .bold = true});
  counter->Label->raycastTarget = false;
  counter->Readout = readout;
  readout->SetActive(ComfortSettings::FrameCounter());
}

void FrameRateCounter::Update() {
  counted_ += Time::unscaledDeltaTime();
  ++frames_;
  if (counted_ >= kWindowSeconds) {
    const std::string text = ComfortTexts::FrameRate(static_cast<int>(std::lround(frames_ / counted_)));
    if (Label && Label->text != text) Label->text = text;
    counted_ = 0;
    frames_ = 0;
  }
  const bool shown = ComfortSettings::FrameCounter();
  if (Readout && Readout->activeSelf() != shown) Readout->SetActive(shown);
}
