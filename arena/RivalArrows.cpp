/*
 * Each frame, after the updates, walks the listed tops and gives every off-screen rival the next
 * free arrow while the match is undecided. Place does the geometry without touching the scene.
 */
#include "arena/RivalArrows.h"

#include <algorithm>
#include <cmath>

#include "arena/RB_AI.h"
#include "arena/RB_AIManager.h"
#include "platform/device/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

std::optional<RivalArrows::Placement> RivalArrows::Place(Vector2 screen, bool behind, Vector2 size) {
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  // From the screen's middle, y up; a point behind the camera is mirrored through it.
  Vector2 d{screen.x / size.x - 0.5f, 0.5f - screen.y / size.y};
  if (behind) d = d * -1;
  const float half = 0.5f - kInset;
  if (!behind && std::fabs(d.x) <= 0.5f && std::fabs(d.y) <= 0.5f) return std::nullopt;
  float reach = std::max(std::fabs(d.x), std::fabs(d.y));
  // Only a point behind the camera can get here with no direction; it is shown as straight down.
  if (reach < 1e-6f) d = {0, -1}, reach = 1;
  // Scales the longer axis to the inset border. On a 1000 by 500 screen, the point (1500, 250)
  // gives d = (1, 0), anchor (0.94, 0.5) and angle -90.
  Vector2 onEdge = d * (half / reach);
  float angle = std::atan2(-d.x, d.y) * Mathf::Rad2Deg;
  return Placement{{onEdge.x + 0.5f, onEdge.y + 0.5f}, angle};
}

void RivalArrows::LateUpdate() {
  RB_AIManager* manager = RB_AIManager::Instance();
  Camera* camera = Camera::main();
  std::size_t used = 0;
  if (manager && camera && manager->CurrentState == GameState::None) {
    for (const Ref<RB_Collision>& top : manager->RB_AIs) {
      if (!top || !top->isAI || used >= Arrows.size()) continue;
      Vector3 screen = camera->WorldToScreenPoint(top->transform()->DrawnPosition());
      auto place = Place({screen.x, screen.y}, screen.z <= 0, Input::ScreenSize());
      if (!place) continue;
      GameObject* arrow = Arrows[used++].get();
      if (!arrow) continue;
      arrow->SetActive(true);
      if (auto* rect = arrow->GetComponent<RectTransform>()) {
        rect->SetAnchors(place->anchor, place->anchor);
        rect->SetAnchoredPosition({0, 0});
      }
      if (auto* image = arrow->GetComponent<Image>()) {
        // The mask wraps negative steps: -90 degrees is step -2, which becomes 6, pointing right.
        int way = static_cast<int>(std::lround(place->angle / 45)) & 7;
        image->sprite = Sprites[static_cast<std::size_t>(way)];
        image->color = top->tint;
      }
    }
  }
  // With no match running, used is still 0, so all arrows are hidden.
  for (std::size_t i = used; i < Arrows.size(); ++i) {
    if (Arrows[i] && Arrows[i]->activeSelf()) Arrows[i]->SetActive(false);
  }
}
