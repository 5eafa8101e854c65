/*
 * Finds the light that counts: the first in the registry enabled on an active object.
 */
#include "platform/render/Light.h"

#include "platform/engine/GameObject.h"

Vector3 Light::direction() const { return transform()->forward(); }

Light* Light::main() {
  for (Light* l : All()) {
    if (l->enabled && l->gameObject() && l->gameObject()->activeInHierarchy()) return l;
  }
  return nullptr;
}
