#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (fractions of the
// parent), a pivot (fraction of its own size), an offset of the pivot from the anchors
// and a size difference from the anchored size. Canvas units, y up, as UI layouts are
// written; the object's Transform supplies the offset (localPosition x, y) and the scale.
// An object under a canvas without a RectTransform is laid out as one stretched over its
// parent: it fills it, moved by its local position and scaled about its centre.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Canvas;

// An axis-aligned rectangle: x, y of its minimum corner, then its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  bool operator==(const Rect&) const = default;
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  Vector2 size() const { return {width, height}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

// Where a rectangle ends up on its canvas: its minimum corner and size in canvas units
// (y up from the canvas's bottom edge), and the scale its local units are drawn at.
struct CanvasPlacement {
  Vector2 min;
  Vector2 localSize;
  Vector2 scale{1, 1};
  Vector2 size() const { return {localSize.x * scale.x, localSize.y * scale.y}; }
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // Edges relative to the anchors: lower-left corner and upper-right corner.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Shorthands for the usual set-ups.
  void StretchToParent(float inset = 0);
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
  void SetSize(Vector2 size) { sizeDelta = size; }

  // The rectangle in local units relative to the pivot.
  Rect rect() const;
  // The rectangle on screen in pixels, origin at the top-left of the window, y down.
  Rect ScreenRect() const;

  // Layout of an object inside its parent's placement; `rect` may be nullptr.
  static CanvasPlacement Place(const CanvasPlacement& parent, const Transform* transform, const RectTransform* rect);
  // This object's placement, walking up to its canvas (the screen when there is none).
  static CanvasPlacement PlacementOf(const Transform* transform);
  // The canvas this object is laid out on (nullptr outside any canvas).
  static Canvas* CanvasOf(const Transform* transform);
  // Screen rectangle of any object on a canvas (its parent's for one without a RectTransform).
  static Rect ScreenRectOf(const Transform* transform);
  // Canvas placement to screen pixels on a canvas drawn at `scaleFactor`.
  static Rect ToScreen(const CanvasPlacement& p, float scaleFactor);
};
