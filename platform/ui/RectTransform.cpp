/*
 * Turns anchors, pivot, offset and scale into a rectangle on the canvas and then into window
 * pixels. PlacementOf recurses up to the outermost canvas, or to the screen without one, and Place
 * lays each object out in its parent's result on the way back. ToScreen applies the canvas scale
 * and flips y. No placement is stored, so a query walks the parents again and sees current values.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Vector2 RectTransform::anchoredPosition() const {
  Vector3 p = transform()->localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Vector3 local = transform()->localPosition();
  transform()->SetLocalPosition({p.x, p.y, local.z});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta, pivot); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta, Vector2{1, 1} - pivot); }

void RectTransform::SetOffsetMin(Vector2 v) {
  // The upper-right edge stays still. With pivot 0.5, position 0 and size 100 the edges are -50
  // and 50; asking for -30 gives change 20, size 80 and position 10, so they become -30 and 50.
  Vector2 change = v - offsetMin();
  sizeDelta = sizeDelta - change;
  SetAnchoredPosition(anchoredPosition() + Mul(change, Vector2{1, 1} - pivot));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 change = v - offsetMax();
  sizeDelta = sizeDelta + change;
  // Moving the pivot by its own fraction of the growth leaves offsetMin where it was.
  SetAnchoredPosition(anchoredPosition() + Mul(change, pivot));
}

void RectTransform::StretchToParent(float inset) {
  SetAnchors({0, 0}, {1, 1});
  SetOffsetMin({inset, inset});
  SetOffsetMax({-inset, -inset});
}

CanvasPlacement RectTransform::Place(const CanvasPlacement& parent, const Transform* transform,
                                     const RectTransform* rect) {
  // Without a RectTransform: stretched over the parent.
  Vector2 anchorMin = rect ? rect->anchorMin : Vector2{0, 0};
  Vector2 anchorMax = rect ? rect->anchorMax : Vector2{1, 1};
  Vector2 pivot = rect ? rect->pivot : Vector2{0.5f, 0.5f};
  Vector2 sizeDelta = rect ? rect->sizeDelta : Vector2{0, 0};
  Vector3 local = transform->localPosition();
  Vector3 s = transform->localScale();
  Vector2 anchorLow = Mul(parent.localSize, anchorMin);
  Vector2 anchorSpan = Mul(parent.localSize, anchorMax) - anchorLow;
  Vector2 pivotInParent = anchorLow + Mul(anchorSpan, pivot) + Vector2{local.x, local.y};
  CanvasPlacement out;
  out.localSize = anchorSpan + sizeDelta;
  out.scale = Mul(parent.scale, {s.x, s.y});
  // Scaling is about the pivot. In an unscaled parent 200 wide at 0, with centred anchors and
  // pivot, size 100, offset 10 and scale 2, the pivot sits at 110 and min at 110 - 2 * 50 = 10.
  out.min = parent.min + Mul(parent.scale, pivotInParent) - Mul(out.scale, Mul(pivot, out.localSize));
  return out;
}

Canvas* RectTransform::CanvasOf(const Transform* transform) {
  Canvas* outermost = nullptr;
  for (const Transform* t = transform; t; t = t->parent()) {
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) outermost = c;
  }
  return outermost;
}

CanvasPlacement RectTransform::PlacementOf(const Transform* transform) {
  const Canvas* canvas = transform->gameObject()->GetComponent<Canvas>();
  const Transform* parent = transform->parent();
  // Only the outermost canvas takes the whole screen, whatever its own position and scale; a
  // nested one is laid out like other children.
  if (canvas && (!parent || !CanvasOf(parent))) {
    return {{0, 0}, Input::ScreenSize() / canvas->scaleFactor(), {1, 1}};
  }
  CanvasPlacement outer = parent ? PlacementOf(parent) : CanvasPlacement{{0, 0}, Input::ScreenSize(), {1, 1}};
  return Place(outer, transform, transform->gameObject()->GetComponent<RectTransform>());
}

Rect RectTransform::ToScreen(const CanvasPlacement& p, float scaleFactor) {
  Vector2 a = p.min * scaleFactor;
  Vector2 b = (p.min + p.size()) * scaleFactor;
  float screenHeight = Input::ScreenSize().y;
  // A negative scale swaps the corners, so they are sorted to keep width and height from going
  // negative.
  float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return {x0, screenHeight - y1, x1 - x0, y1 - y0};
}

Rect RectTransform::rect() const {
  Vector2 size = PlacementOf(transform()).localSize;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ScreenRectOf(const Transform* transform) {
  const Canvas* canvas = CanvasOf(transform);
  return ToScreen(PlacementOf(transform), canvas ? canvas->scaleFactor() : 1.0f);
}

Rect RectTransform::ScreenRect() const { return ScreenRectOf(transform()); }
