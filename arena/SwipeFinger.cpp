#include "arena/SwipeFinger.h"

#include "platform/device/Input.h"

void SwipeFinger::SwipeTowards(Vector3 ahead) {
  const Vector2 screen = Input::ScreenSize();
  const Vector2 middle = screen * 0.5f;
  const Vector2 towards(ahead.x, -ahead.z);
  const Vector2 from = middle + towards * kDragStart;
  const Vector2 to = middle + towards * kDragReach;
  // The panel's plane has y up: the stroke is worked out as the panel works out a drag.
  Input::Inject(StrokeEvent{{to.x - from.x, (screen.y - to.y) - (screen.y - from.y)}});
}
