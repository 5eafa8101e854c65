#pragma once
// An on/off switch: a click flips it while interactable. The handle sits at the start edge
// of its parent when off and at the far edge when on; the on graphic shows only when on.
// onValueChanged runs when the state changes.
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<RectTransform> handleRect;
  Ref<GameObject> onGraphic;
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  void Set(bool on, bool notify);
  void UpdateVisuals();
  bool isOn_ = false;
};
