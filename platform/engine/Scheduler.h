#pragma once
// Delayed and repeating calls and running coroutines, all in game time unless a wait
// says otherwise. Entries die with the behaviour that owns them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"

class Behaviour;

class Scheduler {
 public:
  static Scheduler& Get();

  // A null owner makes an entry that only the clock ends (delayed destroys).
  void Invoke(Behaviour* owner, std::function<void()> fn, std::string name, float delay, float period);
  void CancelInvoke(const Behaviour* owner, const std::string* name);
  bool IsInvoking(const Behaviour* owner, const std::string& name) const;

  CoroutineHandle Start(Behaviour* owner, Coroutine routine);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopAll(const Behaviour* owner);

  // Runs the calls that are due and resumes the routines whose wait is over.
  void RunDue();
  void Clear();
  std::size_t RoutineCount() const { return routines_.size(); }

 private:
  struct Call {
    Ref<Behaviour> owner;
    bool owned = false;
    // Shared, so a call running while new ones are added keeps its function alive cheaply.
    std::shared_ptr<const std::function<void()>> fn;
    std::string name;
    double due = 0;
    float period = -1;
    long sequence = 0;
    bool cancelled = false;
  };
  void Resume(const std::shared_ptr<RoutineState>& state);
  bool Ready(const RoutineState& state) const;
  static void Finish(RoutineState& state);

  std::vector<Call> calls_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  long sequence_ = 0;
};
