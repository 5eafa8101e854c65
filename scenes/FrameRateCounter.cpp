/*
 * Counts frames against unscaled time and writes the average rate into a small label each time a
 * window fills. Install builds one canvas that outlives scene loads and remembers it in a static
 * handle. Update measures on every frame and separately matches the readout's visibility to the
 * comfort setting.
 */
#include "scenes/FrameRateCounter.h"

#include <cmath>
#include <string>

#include "core/ComfortSettings.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiStyle.h"

using namespace UiStyle;

namespace {
// "60 FPS", the same in every language; a count not taken yet reads "-- FPS".
std::string FrameRateText(int framesPerSecond) {
  // A measured rate below half a frame per second rounds to 0 and also reads as dashes.
  return (framesPerSecond > 0 ? std::to_string(framesPerSecond) : std::string("--")) + " FPS";
}
}  // namespace

void FrameRateCounter::Install() {
  if (placed_) return;
  World::AwakeBatch batch;
  GameObject* canvas = MakeCanvas(kObjectName, kSortingOrder);
  DontDestroyOnLoad(canvas);
  FrameRateCounter* counter = canvas->AddComponent<FrameRateCounter>();
  placed_ = counter;
  // The bottom-left corner is the one no screen's controls or captions reach.
  const Vector2 size{150, 44};
  GameObject* readout = MakeNode(canvas->transform(), "Readout", {{0, 0}, {10, 6}, size});
  Image* back = readout->AddComponent<Image>();
  const Color shade{0.02f, 0.01f, 0.06f, 0.6f};
  back->sprite = UiArt::Panel(size.x, size.y, {shade, shade, Color::clear(), 0, 22});
  back->raycastTarget = false;
  counter->Label = MakeLabel(readout->transform(), "Text", AsIs(FrameRateText(0)), {{0.5f, 0.5f}, {0, 0}, size},
                             {.size = 28, .color = Palette::Gold, .bold = true});
  counter->Label->raycastTarget = false;
  // Only this child is hidden, never the canvas that carries the counter, so Update goes on
  // measuring and can show it again.
  counter->Readout = readout;
  readout->SetActive(ComfortSettings::FrameCounter());
}

void FrameRateCounter::Update() {
  counted_ += Time::unscaledDeltaTime();
  ++frames_;
  if (counted_ >= kWindowSeconds) {
    // Divides by the time really counted, since the last frame usually overshoots the window: 31
    // frames in 0.51 seconds give 61.
    const std::string text = FrameRateText(static_cast<int>(std::lround(frames_ / counted_)));
    if (Label && Label->text != text) Label->text = text;
    counted_ = 0;
    frames_ = 0;
  }
  const bool shown = ComfortSettings::FrameCounter();
  if (Readout && Readout->activeSelf() != shown) Readout->SetActive(shown);
}
