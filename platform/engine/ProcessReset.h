#pragma once
// Process-wide state (singletons, statics) says how to forget itself where it is defined:
//
//   const ProcessReset resetSlot([] { Slot() = nullptr; });   // at namespace scope, in the .cpp
//
// Engine::Reset destroys every object and then runs every registered reset, so a fresh
// start inside one process (each test, the end of a run) finds the state a new process has.
#include <functional>

class ProcessReset {
 public:
  explicit ProcessReset(std::function<void()> reset);
  ProcessReset(const ProcessReset&) = delete;
  ProcessReset& operator=(const ProcessReset&) = delete;

  // Runs every registered reset, in registration order.
  static void RunAll();
};
