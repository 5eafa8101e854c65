/*
 * Keeps two lists, timed calls and running coroutines, and advances both in RunDue, calls first.
 * Entries are marked as cancelled or done where they stand and are erased when a pass ends, so
 * user code may cancel, stop or start entries in the middle of a pass. An entry whose owner has
 * gone is dropped by the next pass without running. Finish is where a coroutine's handle is
 * destroyed, and Resume is the one place that enters a coroutine.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"

Scheduler& Scheduler::Get() {
  static Scheduler scheduler;
  return scheduler;
}

void Scheduler::Invoke(Behaviour* owner, std::function<void()> fn, std::string name, float delay, float period) {
  Call call;
  call.owner = owner;
  // An owner that has died and an owner that was null both read as empty, so this flag tells the
  // calls to drop from those that run without an owner.
  call.owned = owner != nullptr;
  call.fn = std::make_shared<const std::function<void()>>(std::move(fn));
  call.name = std::move(name);
  call.due = Time::time() + std::max(delay, 0.0f);
  call.period = period;
  call.sequence = ++sequence_;
  calls_.push_back(std::move(call));
}

// A null name cancels the owner's calls whatever their names. They are only marked, because RunDue
// may be walking the list by index.
void Scheduler::CancelInvoke(const Behaviour* owner, const std::string* name) {
  for (Call& c : calls_) {
    if (c.owned && c.owner.get() == owner && (!name || c.name == *name)) c.cancelled = true;
  }
}

bool Scheduler::IsInvoking(const Behaviour* owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owned && c.owner.get() == owner && c.name == name;
  });
}

CoroutineHandle Scheduler::Start(Behaviour* owner, Coroutine routine) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  state->owner = owner;
  routines_.push_back(state);
  // Like the engines this mirrors, a routine runs up to its first wait at once.
  Resume(state);
  return CoroutineHandle(state);
}

// A routine that stops itself is still on the stack, so its handle must not be destroyed here.
// Only done is set, and Resume calls again once the routine has returned.
void Scheduler::Finish(RoutineState& state) {
  state.done = true;
  if (state.handle && !state.running) {
    state.handle.destroy();
    state.handle = {};
  }
}

void Scheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (state) Finish(*state);
}

void Scheduler::StopAll(const Behaviour* owner) {
  for (auto& r : routines_) {
    if (r->owner.get() == owner) Finish(*r);
  }
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  if (state->done || !state->handle) return;
  state->running = true;
  state->handle.resume();
  state->running = false;
  state->yieldedFrame = Time::frameCount();
  auto& promise = state->handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      Log::Error(std::string("Coroutine stopped by an exception: ") + e.what());
    } catch (...) {
      Log::Error("Coroutine stopped by an exception");
    }
    Finish(*state);
  } else if (state->handle.done() || state->done) {
    Finish(*state);
  }
}

bool Scheduler::Ready(const RoutineState& state) const {
  // A routine resumes at most once per frame: one that waited in frame 10 is looked at again in
  // frame 11 at the earliest, even for a wait of zero seconds.
  if (Time::frameCount() <= state.yieldedFrame) return false;
  const WaitState& w = state.handle.promise().wait;
  switch (w.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::GameTime:
      return Time::time() >= w.until;
    case WaitKind::RealTime:
      return Time::unscaledTime() >= w.until;
    case WaitKind::Until:
      return w.predicate();
    case WaitKind::Routine:
      return !w.other || w.other->done;
  }
  return true;
}

void Scheduler::RunDue() {
  // Calls: earliest first; calls added while running wait for the next pass.
  struct Due {
    std::size_t index;
    long sequence;
  };
  std::vector<Due> due;
  const double now = Time::time();
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    const Call& c = calls_[i];
    if (!c.cancelled && c.due <= now) due.push_back({i, c.sequence});
  }
  // Calls due at the same time run in the order they were made: (due 1.0, sequence 7), (1.0, 5)
  // and (0.5, 9) run as 9, 5, 7.
  std::sort(due.begin(), due.end(), [&](const Due& a, const Due& b) {
    const Call& x = calls_[a.index];
    const Call& y = calls_[b.index];
    return x.due != y.due ? x.due < y.due : x.sequence < y.sequence;
  });
  for (const Due& d : due) {
    // Calls only ever join at the end, so a call stays where it was unless a call cleared
    // the list; then it is looked for by its sequence (and is gone).
    auto it = d.index < calls_.size() && calls_[d.index].sequence == d.sequence
                  ? calls_.begin() + static_cast<std::ptrdiff_t>(d.index)
                  : std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.sequence == d.sequence; });
    if (it == calls_.end() || it->cancelled) continue;
    if (it->owned && !it->owner) {
      it->cancelled = true;
      continue;
    }
    // The function may add calls and so move the list, so it is held here and the iterator is not
    // used after it has run.
    std::shared_ptr<const std::function<void()>> fn = it->fn;
    if (it->period > 0) {
      // The period is added to the due time, not to now, so lateness does not build up: due at 1.0
      // with period 0.5 and run at 1.2, it is next due at 1.5. A call far behind catches up by one
      // run per pass.
      it->due += it->period;
    } else {
      it->cancelled = true;
    }
    (*fn)();
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || (c.owned && !c.owner); });

  // Routines: only those that existed before this pass.
  std::vector<std::shared_ptr<RoutineState>> snapshot = routines_;
  for (auto& r : snapshot) {
    if (r->done) continue;
    if (!r->owner) {
      Finish(*r);
      continue;
    }
    if (Ready(*r)) Resume(r);
  }
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) {
    if (!r->done && !r->owner) Finish(*r);
    return r->done;
  });
}

// The sequence counter keeps counting, so a RunDue pass that is interrupted by this cannot take a
// new call for an old one.
void Scheduler::Clear() {
  calls_.clear();
  for (auto& r : routines_) Finish(*r);
  routines_.clear();
}

namespace {
const ProcessReset resetScheduler([] { Scheduler::Get().Clear(); });
}  // namespace
