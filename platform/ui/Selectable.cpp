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
}

void Selectable::LateUpdate() {
  Graphic* target = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
  if (!target) return;
  target->SetTint(!IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor
                   : focused_ ? colors.focusedColor
                              : colors.normalColor);
}
