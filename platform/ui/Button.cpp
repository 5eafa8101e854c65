/*
 * Listeners run only if the control is still interactable when the click arrives.
 */
#include "platform/ui/Button.h"

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}
