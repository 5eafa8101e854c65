/*
 * Compares the manager's Pockets with the last count seen and, on a rise, starts a 1.1 s animation
 * from a newly chosen place on the screen. One age_ drives the popup's rise and fade and the
 * counter's pop, in unscaled time, so a stopped match does not freeze them.
 */
#include "arena/KnockOutPopup.h"

#include <algorithm>
#include <string>

#include "arena/RB_AIManager.h"
#include "arena/RB_Player.h"
#include "platform/device/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void KnockOutPopup::Update() {
  RB_AIManager* manager = RB_AIManager::Instance();
  if (!manager || !Popup) return;
  // Two knock-outs between updates show one popup, and one during the animation starts it again.
  if (manager->Pockets > seen_) {
    seen_ = manager->Pockets;
    age_ = 0;
    Log::Info("Knock-out by the player: " + std::to_string(seen_));
    // From just above the player's top, or the middle when it cannot be seen.
    from_ = {0.5f, 0.55f};
    Camera* camera = Camera::main();
    Vector2 size = Input::ScreenSize();
    for (const Ref<RB_Collision>& top : manager->RB_AIs) {
      // A zero width is skipped because x is divided by it below.
      if (!camera || !top || top->isAI || size.x <= 0) continue;
      Vector3 at = camera->WorldToScreenPoint(top->transform()->DrawnPosition());
      // Only a point in front of the camera counts. On a 1000 by 500 screen, (300, 200) gives
      // (0.3, 0.66).
      if (at.z > 0)
        from_ = {std::clamp(at.x / size.x, 0.15f, 0.85f), std::clamp(1 - at.y / size.y + 0.06f, 0.15f, 0.8f)};
    }
  }
  if (age_ < 0) return;
  age_ += Time::unscaledDeltaTime();
  const float t = std::min(1.0f, age_ / kSeconds);
  Popup->SetActive(t < 1);
  if (auto* rect = Popup->GetComponent<RectTransform>()) {
    Vector2 at{from_.x, from_.y + kRise * t};
    rect->SetAnchors(at, at);
    rect->SetAnchoredPosition({0, 0});
  }
  // Opaque for the first 60 percent, then fading evenly: at t = 0.8 the alpha is 0.5.
  const float alpha = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
  for (Text* text : Popup->GetComponentsInChildren<Text>()) text->color.a = alpha;
  if (Counter) {
    float pop = std::min(1.0f, age_ / kPopSeconds);
    // Shrinks from 1.35 back to exactly 1; halfway through the pop it is 1.175.
    float s = 1 + (kPopScale - 1) * (1 - pop) * (pop < 1 ? 1 : 0);
    Counter->SetLocalScale({s, s, 1});
  }
  if (t >= 1) age_ = -1;
}
