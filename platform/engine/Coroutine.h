#pragma once
// C++20 coroutines in the style of timed routines: a behaviour starts one with
// StartCoroutine, and the routine suspends on one of the waits below.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "platform/engine/Object.h"

class Behaviour;

enum class WaitKind { NextFrame, GameTime, RealTime, Until, Routine };

struct RoutineState;

struct WaitState {
  WaitKind kind = WaitKind::NextFrame;
  double until = 0;
  std::function<bool()> predicate;
  std::shared_ptr<RoutineState> other;
};

class Coroutine {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Coroutine& operator=(Coroutine&&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// What StartCoroutine answers: stops the routine, or is awaited by another one.
struct RoutineState {
  Coroutine::Handle handle;
  Ref<Behaviour> owner;
  long yieldedFrame = 0;
  bool running = false;
  bool done = false;
};

class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  explicit CoroutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const { return state_ && !state_->done; }
  const std::shared_ptr<RoutineState>& State() const { return state_; }
  explicit operator bool() const { return state_ != nullptr; }

  // co_await handle: resume once that routine has finished or was stopped.
  bool await_ready() const noexcept { return !state_ || state_->done; }
  void await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = WaitState{WaitKind::Routine, 0, {}, state_};
  }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineState> state_;
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept { h.promise().wait = WaitState{}; }
  void await_resume() const noexcept {}
};

// Resumes on the first frame on which the predicate answers true (checked once per frame).
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Coroutine::Handle h) const { h.promise().wait = WaitState{WaitKind::Until, 0, predicate, {}}; }
  void await_resume() const noexcept {}
};
