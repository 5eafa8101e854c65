#pragma once
// How big a canvas unit is on screen. ScaleWithScreenSize keeps a layout written for the
// reference resolution in proportion on any screen: the scale follows the width, the
// height, or (match between 0 and 1) a geometric blend of the two.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;  // 0 = width, 1 = height
  float scaleFactor = 1;            // ConstantPixelSize only

  // Pixels per canvas unit on a screen of `screenSize` pixels.
  float ScaleFactor(Vector2 screenSize) const;
};
