#pragma once
// Conversions between screen points (pixels, origin top-left, y down) and UI rectangles.
// On an overlay canvas the world plane is the screen itself: world units are pixels with
// the origin at the bottom-left and y up, so a drag upwards has a positive world y.
#include "platform/engine/Math.h"

class RectTransform;

namespace RectTransformUtility {
// The world point on the rectangle's plane under a screen point; false without a rectangle.
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector3& worldPoint);
// The point in the rectangle's local units relative to its pivot; false when it has no area.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
}  // namespace RectTransformUtility
