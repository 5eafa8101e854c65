/*
 * Walks up from the object until a group refuses or ignores its parents; with no group at all,
 * interaction is allowed.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

bool CanvasGroup::AllowsInteraction(const Transform* transform) {
  for (const Transform* t = transform; t; t = t->parent()) {
    for (const CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}
