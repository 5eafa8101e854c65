/*
 * Keeps a label beside the player's own top by projecting a point near it onto the screen each
 * frame. The player is looked up afresh in the manager's list, and a timer started by the top's
 * release decides when the label goes. With no player found the timer returns to zero, so the next
 * one starts anew.
 */
#include "arena/PlayerTag.h"

#include "arena/RB_AIManager.h"
#include "arena/RB_Collision.h"
#include "platform/device/Input.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

void PlayerTag::LateUpdate() {
  if (!Tag) return;
  RB_AIManager* manager = RB_AIManager::Instance();
  RB_Collision* player = nullptr;
  if (manager && manager->CurrentState == GameState::None && manager->GPCanvas && manager->GPCanvas->activeSelf()) {
    for (const Ref<RB_Collision>& top : manager->RB_AIs) {
      if (top && !top->isAI) player = top.get();
    }
  }
  if (!player) released_ = 0;
  // Once started, the timer runs on even if AutoMove goes off again.
  if (player && (player->AutoMove || released_ > 0)) released_ += Time::deltaTime();
  Camera* camera = Camera::main();
  const Vector3 screen = player && camera
                             ? camera->WorldToScreenPoint(player->transform()->DrawnPosition() + Vector3{0, 0, -kDrop})
                             : Vector3{};
  const Vector2 size = Input::ScreenSize();
  // A z of zero or less lies behind the camera, where the projected point means nothing.
  const bool shown = player && camera && released_ < kAfterRelease && screen.z > 0 && size.x > 0 && size.y > 0;
  if (Tag->activeSelf() != shown) Tag->SetActive(shown);
  if (!shown) return;
  if (auto* rect = Tag->GetComponent<RectTransform>()) {
    const Vector2 anchor{screen.x / size.x, 1 - screen.y / size.y};
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition({0, 0});
  }
}
