/*
 * Shows and animates the steering hint while the countdown panel is active, until a drag during
 * play marks it as learned.
 */
#include "arena/SteerHint.h"

#include <cmath>

#include "arena/PlayerEvent.h"
#include "arena/RB_AIManager.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace {
bool learned = false;
const ProcessReset resetLearned([] { learned = false; });
}  // namespace

bool SteerHint::Learned() { return learned; }

void SteerHint::Update() {
  RB_AIManager* manager = RB_AIManager::Instance();
  // The game canvas must be showing, so a drag counted in the menu alone teaches nothing.
  if (Steering && Steering->drags > 0 && manager && manager->GPCanvas && manager->GPCanvas->activeSelf()) learned = true;
  bool show = !learned && manager && manager->Counter && manager->Counter->activeSelf();
  if (Hint && Hint->activeSelf() != show) Hint->SetActive(show);
  if (!show || !Hand) return;
  // Out and back, easing at the ends as a finger would.
  float phase = static_cast<float>(std::fmod(Time::unscaledTime(), kSwingSeconds) / kSwingSeconds);
  // Starts at -170, passes 0 at a quarter, reaches +170 halfway and returns.
  float x = -std::cos(phase * 2 * Mathf::PI) * kSwing;
  if (auto* rect = Hand->gameObject()->GetComponent<RectTransform>()) rect->SetAnchoredPosition({x, 0});
}
