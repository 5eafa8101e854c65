/*
 * Steers by injecting pointer events, one held swipe at a time.
 */
#include "arena/SwipeFinger.h"

#include "platform/device/Input.h"

void SwipeFinger::SwipeTowards(Vector3 ahead) {
  Release();
  const Vector2 middle = Input::ScreenSize() * 0.5f;
  // The sign flips because screen y grows downwards: ahead (0, 0, 1) starts the drag 24 pixels
  // above the middle.
  const Vector2 towards(ahead.x, -ahead.z);
  start_ = middle + towards * kDragStart;
  Input::InjectPointer({PointerEvent::Down, kPointer, middle});
  Input::InjectPointer({PointerEvent::Move, kPointer, start_});
  Input::InjectPointer({PointerEvent::Move, kPointer, middle + towards * kDragReach});
  down_ = true;
}

void SwipeFinger::Release() {
  if (down_) Input::InjectPointer({PointerEvent::Up, kPointer, start_});
  down_ = false;
}
