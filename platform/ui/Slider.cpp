/*
 * Keeps a value inside its range and places the fill and handle by it. Presses and drags go
 * through FollowPointer, which turns a screen point into a 0 to 1 fraction of the track and passes
 * it to SetNormalizedValue; that path and the other setters end in Set, which stores the value,
 * lays out and then notifies. A press comes before its drags, as it records the grab offset they
 * subtract.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEventData.h"

namespace {
bool Horizontal(Slider::Direction d) {
  return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft;
}
bool Reversed(Slider::Direction d) {
  return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

void Slider::Set(float v, bool notify) {
  // Sorting the ends lets minValue exceed maxValue: from 10 down to 0, a value of 2.5 is
  // normalized to 0.75.
  float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  // Runs last, so a listener sees the new value and rectangles.
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int axis = Horizontal(direction) ? 0 : 1;
  auto along = [axis](Vector2& v) -> float& { return axis == 0 ? v.x : v.y; };
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    if (Reversed(direction)) {
      along(fill->anchorMin) = 1 - t;
    } else {
      along(fill->anchorMax) = t;
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = {0, 0};
    handle->anchorMax = {1, 1};
    along(handle->anchorMin) = along(handle->anchorMax) = Reversed(direction) ? 1 - t : t;
  }
}

Rect Slider::TrackRect() const {
  if (RectTransform* handle = handleRect.get(); handle && handle->transform()->parent()) {
    return RectTransform::ScreenRectOf(handle->transform()->parent());
  }
  if (RectTransform* fill = fillRect.get(); fill && fill->transform()->parent()) {
    return RectTransform::ScreenRectOf(fill->transform()->parent());
  }
  return RectTransform::ScreenRectOf(transform());
}

void Slider::FollowPointer(Vector2 p) {
  Rect track = TrackRect();
  p = p - grabOffset_;
  // Screen rows run downwards, sliders fill upwards.
  float t = Horizontal(direction) ? (track.width > 0 ? (p.x - track.x) / track.width : 0)
                                  : (track.height > 0 ? (track.y + track.height - p.y) / track.height : 0);
  // A vertical track at y 100, 200 high, with the point at y 150 gives t 0.75, or 0.25 when it
  // runs from top to bottom.
  SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  grabOffset_ = {0, 0};
  if (RectTransform* handle = handleRect.get()) {
    Rect r = handle->ScreenRect();
    if (r.Contains(e.position)) grabOffset_ = e.position - r.center();
  }
  FollowPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  // The range, direction and rectangles are public fields that can change without Set, so the
  // layout is refreshed here too.
  UpdateVisuals();
}
