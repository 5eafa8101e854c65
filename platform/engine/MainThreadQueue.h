#pragma once
// Work handed in from other threads (web answers, the Java host) and run on the main
// thread between frames. The only lock in the engine.
#include <functional>
#include <mutex>
#include <vector>

class MainThreadQueue {
 public:
  static MainThreadQueue& Get();
  void Post(std::function<void()> work);
  // Runs everything posted so far, in order.
  void Drain();
  void Clear();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};
