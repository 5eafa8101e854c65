#pragma once
// Base of the controls a player presses (Button, Slider): an interactable flag that canvas
// groups above can override, and a colour tint on a target graphic showing whether the
// control is normal, focused (walked to with the keys or a gamepad: also grown a little, so
// the focus shows on a control of any colour), pressed or disabled.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/ui/EventHandlers.h"

class Graphic;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color focusedColor{1, 0.86f, 0.45f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  };

  static constexpr float kFocusedScale = 1.08f;

  bool interactable = true;
  ColorBlock colors;
  // The graphic tinted by state; the first Graphic on this object when not set.
  Ref<Graphic> targetGraphic;

  // Its own flag, and no canvas group above it says otherwise.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  bool IsFocused() const { return focused_; }
  void SetFocused(bool focused) { focused_ = focused; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Grows while focused and goes back to the size it had.
  void ShowFocus(bool shown);

  bool pressed_ = false;
  bool focused_ = false;
  bool grown_ = false;
  Vector3 ungrownScale_;
};
