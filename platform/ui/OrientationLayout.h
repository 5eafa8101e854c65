#pragma once
// A control placed one way on tall screens and another on wide ones: the layout written
// for a portrait phone does not fit a landscape window, so wide screens move, resize or
// shrink the controls that would overlap or leave the screen.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

struct Placement2D {
  Vector2 anchor{0.5f, 0.5f};  // also the pivot
  Vector2 offset{0, 0};
  Vector2 size{100, 100};
  float scale = 1;
};

class OrientationLayout : public Behaviour {
 public:
  Placement2D portrait;
  Placement2D landscape;
  // Shrink offsets and scale together when the canvas is narrower or shorter than the
  // reference it was laid out for (portrait: the canvas reference, landscape: its
  // transpose), so nearly square windows keep the whole layout on screen. WhenTall fits
  // the portrait placement only, for a wide one that has room to spare.
  enum class Fit { Never, Always, WhenTall };
  Fit fitToCanvas = Fit::Never;

  void LateUpdate() override;

 private:
  int applied_ = -1;  // 0 portrait, 1 landscape
  float appliedFit_ = 0;
};
