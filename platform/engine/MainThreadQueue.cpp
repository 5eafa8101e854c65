/*
 * Collects callbacks under a mutex and runs them on whichever thread calls Drain, emptying the
 * queue on a process reset.
 */
#include "platform/engine/MainThreadQueue.h"

#include "platform/engine/ProcessReset.h"

MainThreadQueue& MainThreadQueue::Get() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole batch lets the work run unlocked, so a callback may call Post without
    // deadlock; what it posts waits for the next Drain.
    work.swap(pending_);
  }
  for (auto& w : work) w();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(mutex_);
  pending_.clear();
}

namespace {
const ProcessReset resetQueue([] { MainThreadQueue::Get().Clear(); });
}  // namespace
