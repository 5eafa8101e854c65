/*
 * Each frame first marks a way of steering as learned when Steering reports use of it while the
 * game canvas is up, then shows the hint only while the counter is active and the way last used is
 * not learned yet. The hand swings on unscaled time, so it keeps moving when the game's time is
 * stopped.
 */
#include "arena/SteerHint.h"

#include <array>
#include <cmath>

#include "arena/PlayerEvent.h"
#include "arena/RB_AIManager.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace {
// Kept outside the component, so what was learned outlasts the scene; one slot per Way value.
std::array<bool, 3> learned{};
const ProcessReset resetLearned([] { learned = {}; });
}  // namespace

bool SteerHint::Learned(SteeringInput::Way way) { return learned[static_cast<std::size_t>(way)]; }

void SteerHint::Update() {
  RB_AIManager* manager = RB_AIManager::Instance();
  const bool playing = manager && manager->GPCanvas && manager->GPCanvas->activeSelf();
  for (SteeringInput::Way way : {SteeringInput::Way::Drag, SteeringInput::Way::Keys, SteeringInput::Way::Stick}) {
    if (Steering && playing && Steering->Steered(way) > 0) learned[static_cast<std::size_t>(way)] = true;
  }
  const SteeringInput::Way way = SteeringInput::LastWay();
  bool show = !Learned(way) && manager && manager->Counter && manager->Counter->activeSelf();
  if (Hint && Hint->activeSelf() != show) Hint->SetActive(show);
  // The hand shows a drag; keys and sticks have nothing to follow.
  if (Hand && Hand->gameObject()->activeSelf() != (way == SteeringInput::Way::Drag)) {
    Hand->gameObject()->SetActive(way == SteeringInput::Way::Drag);
  }
  if (!show || !Hand) return;
  // Out and back, easing at the ends as a finger would.
  float phase = static_cast<float>(std::fmod(Time::unscaledTime(), kSwingSeconds) / kSwingSeconds);
  // Phase 0 gives -170, a quarter 0 and a half +170, so a swing starts at the left.
  float x = -std::cos(phase * 2 * Mathf::PI) * kSwing;
  if (auto* rect = Hand->gameObject()->GetComponent<RectTransform>()) rect->SetAnchoredPosition({x, 0});
}
