#pragma once
// What a pointer handler is told: where the pointer is and was pressed (screen pixels,
// origin top-left, y down), how far it moved since the last event, and which objects are
// involved. Mouse is pointer 0, a finger is its id + 1.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  // The top-most control under the pointer now, and where the press landed.
  Ref<GameObject> pointerCurrentRaycast;
  Ref<GameObject> pointerPressRaycast;
  // The objects handling the press and the drag of this pointer.
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerDrag;
  bool dragging = false;
  bool eligibleForClick = false;
  // Cleared by a handler that wants drags to begin with the first movement.
  bool useDragThreshold = true;
};
