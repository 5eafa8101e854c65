#include "platform/ui/CanvasScaler.h"

#include <cmath>

float CanvasScaler::ScaleFactor(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 ||
      screen.x <= 0 || screen.y <= 0) {
    return scaleFactor > 0 ? scaleFactor : 1.0f;
  }
  // Blending in log space makes a screen twice as wide and half as tall come out even.
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  float match = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}
