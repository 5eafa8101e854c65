/*
 * Timed waits store an absolute end time when the routine suspends: at time 10, waiting 2.5
 * seconds ends at 12.5.
 */
#include "platform/engine/Coroutine.h"

#include "platform/engine/Time.h"

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
  h.promise().wait = WaitState{WaitKind::GameTime, Time::time() + seconds, {}, {}};
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const noexcept {
  h.promise().wait = WaitState{WaitKind::RealTime, Time::unscaledTime() + seconds, {}, {}};
}
