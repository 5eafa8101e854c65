#pragma once
// A control that calls its listeners when pressed and released over it while interactable,
// or pressed with the keys or a gamepad. A screen's main button (start, play, next) is the
// one Space, Enter or a gamepad's A presses when nothing else has the focus.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  bool isMain = false;

  // A press from the keys or a gamepad.
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;
};
