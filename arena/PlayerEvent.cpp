#include "arena/PlayerEvent.h"

#include <cmath>

#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

void PlayerEvent::OnBeginDrag(PointerEventData& eventData) { startPoint = PositionWithEventData(eventData); }

void PlayerEvent::OnDrag(PointerEventData& eventData) { DoRotate(PositionWithEventData(eventData) - startPoint); }

Vector3 PlayerEvent::PositionWithEventData(const PointerEventData& eventData) const {
  GameObject* under = eventData.pointerCurrentRaycast.get();
  const RectTransform* rect = under ? under->GetComponent<RectTransform>() : nullptr;
  Vector3 world;
  if (rect && RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, eventData.position, world)) return world;
  return Vector3::zero();
}

void PlayerEvent::DoRotate(Vector3 d) {
  if (d.y == 0) return;
  float angle = std::atan(d.x / d.y) * 180.0f / 3.1415927f;
  if (d.y < 0) angle += 180;
  if (Player_t) Player_t->SetRotation(Quaternion::Euler(0, angle, 0));
}
