/*
 * Visibility needs both the component enabled and its object active in the hierarchy; the drawn
 * colour is a per-channel product, left unclamped here.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::IsShown() const { return enabled() && gameObject()->activeInHierarchy(); }

Color Graphic::DrawColor(const UIElement& element) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * element.alpha};
}
