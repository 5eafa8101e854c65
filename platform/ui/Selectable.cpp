/*
 * Tracks whether a control is pressed or focused and shows it through a tint and a small growth.
 * Pointer events and SetFocused just set flags; LateUpdate turns them into looks, so a change in
 * interactability shows without an event. Disabling clears both flags and takes back the growth at
 * once.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(transform()); }

void Selectable::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::OnDisable() {
  pressed_ = false;
  focused_ = false;
  ShowFocus(false);
}

void Selectable::ShowFocus(bool shown) {
  // A layout that sized the control meanwhile decides its size from now on.
  if (grown_ && !(transform()->localScale() == ungrownScale_ * kFocusedScale)) {
    // Say the scale grew from 1 to 1.08 and a layout then set 2: 2 becomes the new base, and a
    // control still focused grows to 2.16 below.
    ungrownScale_ = transform()->localScale();
    grown_ = false;
  }
  if (shown == grown_) return;
  grown_ = shown;
  if (shown) {
    ungrownScale_ = transform()->localScale();
    transform()->SetLocalScale(ungrownScale_ * kFocusedScale);
  } else {
    transform()->SetLocalScale(ungrownScale_);
  }
}

void Selectable::LateUpdate() {
  ShowFocus(focused_ && IsInteractable());
  Graphic* target = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
  if (!target) return;
  target->SetTint(!IsInteractable() ? colors.disabledColor
                  : pressed_        ? colors.pressedColor
                  : focused_        ? colors.focusedColor
                                    : colors.normalColor);
}
