#pragma once
// Base of what a canvas draws (Image, Text): a colour, whether it takes touches, and a
// tint that buttons and sliders apply on top of the colour without changing it.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

struct UIElement;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // True when drawn: enabled on a shown object.
  bool IsShown() const;

  // Draws into the overlay pass at the element's place.
  virtual void Draw(const UIElement& element) = 0;

 protected:
  // color x tint, with the canvas groups' opacity.
  Color DrawColor(const UIElement& element) const;

 private:
  Color tint_ = Color::white();
};
