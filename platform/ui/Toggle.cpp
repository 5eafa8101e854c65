/*
 * Both setters and the click end in one private step that stores the state, moves the handle and
 * only then calls listeners, so a listener already reads the new value from isOn().
 */
#include "platform/ui/Toggle.h"

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  const bool changed = on != isOn_;
  isOn_ = on;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::UpdateVisuals() {
  if (RectTransform* handle = handleRect.get()) {
    const float x = isOn_ ? 1.0f : 0.0f;
    handle->SetAnchors({x, 0.5f}, {x, 0.5f});
    handle->pivot = {x, 0.5f};
    handle->SetAnchoredPosition({0, 0});
  }
  if (GameObject* mark = onGraphic.get()) mark->SetActive(isOn_);
}
