/*
 * Turns touches into headings for the player's top and draws the floating ring and knob. A press
 * places the ring, the start of a drag stores startPoint, and each drag step sends its offset from
 * there to SteeringInput before moving the knob. Steering comes back through OnSteer, which hands
 * drags to DoRotate and the other ways to Face. The drawing is separate, so a missing ring or knob
 * leaves the steering unchanged.
 */
#include "arena/PlayerEvent.h"

#include <cmath>

#include "core/ComfortSettings.h"
#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace {
// A screen point (pixels, y down) as anchors of a full-screen canvas (0..1, y up).
Vector2 ScreenAnchor(Vector2 screen) {
  Vector2 size = Input::ScreenSize();
  if (size.x <= 0 || size.y <= 0) return {0.5f, 0.5f};
  // On a 1000 by 2000 screen, pixel (250, 500) becomes (0.25, 0.75).
  return {screen.x / size.x, 1 - screen.y / size.y};
}
}  // namespace

void PlayerEvent::OnPointerDown(PointerEventData& eventData) {
  if (!Ring) return;
  if (auto* rect = Ring->GetComponent<RectTransform>()) {
    Vector2 at = ScreenAnchor(eventData.position);
    rect->SetAnchors(at, at);
    rect->SetAnchoredPosition({0, 0});
  }
  if (Knob) {
    if (auto* knob = Knob->gameObject()->GetComponent<RectTransform>()) knob->SetAnchoredPosition({0, 0});
  }
  // The player may go without it; the steering is the same.
  Ring->SetActive(ComfortSettings::SteeringRing());
}

void PlayerEvent::OnPointerUp(PointerEventData&) {
  if (Ring) Ring->SetActive(false);
}

void PlayerEvent::OnBeginDrag(PointerEventData& eventData) { startPoint = PositionWithEventData(eventData); }

void PlayerEvent::OnDrag(PointerEventData& eventData) {
  const Vector3 drag = PositionWithEventData(eventData) - startPoint;
  SteeringInput::Drag({drag.x, drag.y});
  // The knob leans the way the finger went, up to the ring's edge.
  auto* knob = Knob ? Knob->gameObject()->GetComponent<RectTransform>() : nullptr;
  auto* ring = Ring ? Ring->GetComponent<RectTransform>() : nullptr;
  if (!knob || !ring) return;
  // The knob is measured from the press in pixels, the steering from the drag's start in world
  // units.
  Vector2 d = eventData.position - eventData.pressPosition;
  d.y = -d.y;
  float reach = kKnobReach * Input::ScreenSize().y;
  // On a screen 1000 pixels high the reach is 60, so a lean of (80, 60), length 100, shrinks to
  // (48, 36).
  if (d.Magnitude() > reach && reach > 0) d = d * (reach / d.Magnitude());
  // Pixels to the ring's own units: its size on screen against its size on the canvas.
  float pixels = RectTransform::ScreenRectOf(ring->transform()).width;
  float scale = pixels > 0 ? ring->sizeDelta.x / pixels : 1;
  knob->SetAnchoredPosition(d * scale);
}

Vector3 PlayerEvent::PositionWithEventData(const PointerEventData& eventData) const {
  GameObject* under = eventData.pointerCurrentRaycast.get();
  const RectTransform* rect = under ? under->GetComponent<RectTransform>() : nullptr;
  Vector3 world;
  if (rect && RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, eventData.position, world)) return world;
  return Vector3::zero();
}

void PlayerEvent::OnSteer(const SteeringInput::Steer& steer) {
  ++steered[static_cast<std::size_t>(steer.way)];
  if (steer.way == SteeringInput::Way::Drag) {
    DoRotate({steer.vector.x, steer.vector.y, 0});
  } else {
    Face(steer.vector);
  }
}

void PlayerEvent::Face(Vector2 direction) {
  // A zero vector has no heading: atan2 would give 0 and snap the top round.
  if (direction.Magnitude() <= 0 || !Player_t) return;
  Player_t->SetRotation(Quaternion::Euler(0, std::atan2(direction.x, direction.y) * 180.0f / 3.1415927f, 0));
}

void PlayerEvent::DoRotate(Vector3 d) {
  // Guards the division below; a drag with no y part keeps the last heading.
  if (d.y == 0) return;
  float angle = std::atan(d.x / d.y) * 180.0f / 3.1415927f;
  // atan covers only -90 to 90 degrees, so a downward drag needs the half turn: (1, -1) gives -45,
  // then 135.
  if (d.y < 0) angle += 180;
  if (Player_t) Player_t->SetRotation(Quaternion::Euler(0, angle, 0));
}
