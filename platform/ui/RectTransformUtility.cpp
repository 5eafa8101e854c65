/*
 * Undoes the layout done by RectTransform: screen pixels are flipped to y up, divided by the
 * canvas scale, then measured from the pivot in the rectangle's own scale.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 p, Vector3& world) {
  if (!rect) return false;
  world = {p.x, Input::ScreenSize().y - p.y, 0};
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 p, Vector2& local) {
  if (!rect) return false;
  const Canvas* canvas = RectTransform::CanvasOf(rect->transform());
  float f = canvas ? canvas->scaleFactor() : 1.0f;
  CanvasPlacement placement = RectTransform::PlacementOf(rect->transform());
  // Both scales are divisors below; a negative, mirrored scale still converts.
  if (placement.scale.x == 0 || placement.scale.y == 0) return false;
  Vector2 onCanvas{p.x / f, (Input::ScreenSize().y - p.y) / f};
  Vector2 pivot{placement.min.x + placement.scale.x * rect->pivot.x * placement.localSize.x,
                placement.min.y + placement.scale.y * rect->pivot.y * placement.localSize.y};
  // At canvas scale 2 on a screen 1000 high, point (300, 400) is (150, 300) on the canvas; with
  // the pivot at (110, 250) and scale 2 the result is (20, 25).
  local = {(onCanvas.x - pivot.x) / placement.scale.x, (onCanvas.y - pivot.y) / placement.scale.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 p) {
  return rect && rect->ScreenRect().Contains(p);
}
