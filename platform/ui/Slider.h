#pragma once
// A value between minValue and maxValue set by pressing or dragging along the control.
// The fill rectangle grows from the start edge to the value and the handle sits at it;
// both are laid out inside their parents. onValueChanged runs when the value changes.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void LateUpdate() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FollowPointer(Vector2 screenPoint);
  // The rectangle the pointer is measured against: where the handle or fill can go.
  Rect TrackRect() const;

  float value_ = 0;
  Vector2 grabOffset_;  // from the handle's centre, so grabbing the handle does not jump
};
