#pragma once
// A control's event (a button's click, a slider's or a switch's change) bound to one
// operation of an object the scene built, with the values the scene gives it. The object is
// held by handle, so an event that arrives after it is gone does nothing. What the event
// carries is not passed on: an operation that needs the control's value reads the control.
#include <functional>

#include "platform/engine/Object.h"

template <class Event, class Target, class Operation, class... Values>
void BindTo(Event& event, Target* target, Operation operation, Values... values) {
  event.AddListener([target = Ref<Target>(target), operation, values...](const auto&...) {
    if (target) std::invoke(operation, target.get(), values...);
  });
}
