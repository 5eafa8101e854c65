#include "platform/ui/OrientationLayout.h"

#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

void OrientationLayout::LateUpdate() {
  Vector2 screen = Input::ScreenSize();
  int wide = screen.x > screen.y ? 1 : 0;
  if (wide == applied_) return;
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  applied_ = wide;
  const Placement2D& p = wide ? landscape : portrait;
  rect->SetAnchors(p.anchor, p.anchor);
  rect->pivot = p.anchor;
  rect->sizeDelta = p.size;
  rect->SetAnchoredPosition(p.offset);
  transform()->SetLocalScale({p.scale, p.scale, 1});
}
