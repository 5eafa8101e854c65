#pragma once
// The finger the autoplayers steer with: each turn is a fresh swipe from the middle of the
// screen, since the touch panel measures a drag from where it began.
#include "platform/engine/Math.h"

class SwipeFinger {
 public:
  static constexpr float kDragStart = 24;   // pixels: past the drag threshold
  static constexpr float kDragReach = 160;  // pixels from where the finger went down
  static constexpr int kPointer = 1;        // the first finger

  // Lifts the finger held from the last swipe and swipes towards `ahead`, a direction on the
  // table plane. Screen up is the table's forward (+z); screen y grows downwards.
  void SwipeTowards(Vector3 ahead);
  void Release();
  // A new scene has no finger on it: forget the one held, without lifting it there.
  void Forget() { down_ = false; }

 private:
  bool down_ = false;
  Vector2 start_;
};
