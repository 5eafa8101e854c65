#include "arena/WinCelebration.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "arena/RB_AIManager.h"
#include "core/ComfortSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void WinCelebration::Burst() {
  age_ = 0;
  pieces_.clear();
  // A look of its own: the match's random sequence is not drawn on for it.
  std::minstd_rand scatter(static_cast<unsigned>(Confetti.size()));
  std::uniform_real_distribution<float> fan(-70, 70), pace(900, 1700);
  for (std::size_t i = 0; i < Confetti.size(); ++i) {
    // Out of the card's top, in a fan, falling back under gravity.
    float angle = fan(scatter) * Mathf::Deg2Rad;
    float speed = pace(scatter);
    pieces_.push_back({{std::sin(angle) * speed, std::cos(angle) * speed}, {0, 0}});
    if (Confetti[i]) Confetti[i]->gameObject()->SetActive(true);
  }
  if (Audio && Sound) Audio->PlayOneShot(Sound);
}

void WinCelebration::LateUpdate() {
  if (age_ < 0) {
    if (Win && Win->activeInHierarchy()) Burst();
    return;
  }
  age_ += Time::unscaledDeltaTime();
  const float dt = Time::unscaledDeltaTime();
  // Counted up from nothing; a doubling later shows at once.
  RB_AIManager* manager = RB_AIManager::Instance();
  if (Coins && manager) {
    float share = std::min(1.0f, age_ / kCountSeconds);
    int shown = static_cast<int>(std::lround(manager->Reward * (1 - (1 - share) * (1 - share))));
    std::string text = std::to_string(shown);
    if (Coins->text != text) Coins->text = text;
  }
  const bool flying = age_ < ComfortSettings::EffectSeconds(kConfettiSeconds);
  for (std::size_t i = 0; i < Confetti.size() && i < pieces_.size(); ++i) {
    if (!Confetti[i]) continue;
    Piece& p = pieces_[i];
    p.velocity.y -= kGravity * dt;
    p.at = p.at + p.velocity * dt;
    Confetti[i]->SetAnchoredPosition(p.at);
    Confetti[i]->gameObject()->SetActive(flying);
  }
}
