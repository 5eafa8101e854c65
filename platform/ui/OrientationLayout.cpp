/*
 * Picks a placement from the screen's shape each frame, but writes it to the RectTransform only
 * when the orientation or the fit has changed.
 */
#include "platform/ui/OrientationLayout.h"

#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

void OrientationLayout::LateUpdate() {
  Vector2 screen = Input::ScreenSize();
  int wide = screen.x > screen.y ? 1 : 0;
  float fit = 1;
  const Canvas* canvas = RectTransform::CanvasOf(transform());
  const auto* scaler = canvas ? canvas->GetComponent<CanvasScaler>() : nullptr;
  if (scaler && (fitToCanvas == Fit::Always || (fitToCanvas == Fit::WhenTall && !wide))) {
    Vector2 design = scaler->referenceResolution;
    if (wide) design = {design.y, design.x};
    float units = canvas->scaleFactor();
    // Design 1000 x 2000 on a 900 x 1600 canvas gives 0.9 and 0.8, so fit is 0.8; the 1 prevents
    // enlarging.
    fit = std::min({1.0f, screen.x / units / design.x, screen.y / units / design.y});
  }
  if (wide == applied_ && fit == appliedFit_) return;
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  // Recorded only once a RectTransform exists, so until then each frame tries again.
  applied_ = wide;
  appliedFit_ = fit;
  const Placement2D& p = wide ? landscape : portrait;
  rect->SetAnchors(p.anchor, p.anchor);
  rect->pivot = p.anchor;
  rect->sizeDelta = p.size;
  rect->SetAnchoredPosition(p.offset * fit);
  float scale = p.scale * fit;
  transform()->SetLocalScale({scale, scale, 1});
}
