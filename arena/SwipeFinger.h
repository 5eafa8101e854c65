#pragma once
// The finger the autoplayers steer with: each turn is the stroke of a fresh swipe from the
// middle of the screen, handed to the steering input as the touch panel would hand a drag.
#include "platform/engine/Math.h"

class SwipeFinger {
 public:
  static constexpr float kDragStart = 24;   // pixels: where the drag begins, past its threshold
  static constexpr float kDragReach = 160;  // pixels from where the finger went down

  // Steers towards `ahead`, a direction on the table plane, in the next frame. Screen up is
  // the table's forward (+z); screen y grows downwards.
  static void SwipeTowards(Vector3 ahead);
};
