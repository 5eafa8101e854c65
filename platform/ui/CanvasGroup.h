#pragma once
// Settings shared by a UI object and everything below it: an opacity that multiplies,
// whether its controls react, and whether it takes touches at all (when it does not,
// touches fall through to what lies behind).
#include "platform/engine/Component.h"

class Transform;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // False when a group on the object or above it is not interactable.
  static bool AllowsInteraction(const Transform* transform);
};
