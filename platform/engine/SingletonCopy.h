#pragma once
// The rule every scene singleton follows when it wakes: the first copy is kept as the instance;
// a later copy removes its object at once, so the handle its maker got back reads empty.
#include <type_traits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

// True for the kept copy, which goes on setting itself up.
template <class T>
bool KeepFirstCopy(Ref<T>& instance, std::type_identity_t<T>* self) {
  if (instance && instance.get() != self) {
    DestroyImmediate(self->gameObject());
    return false;
  }
  instance = self;
  return true;
}
