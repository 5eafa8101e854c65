#pragma once
// One frame, top to bottom: input and host messages, fixed steps, Update, routines and
// delayed calls, LateUpdate, destroys and scene loads, render. The same loop serves the
// window and headless runs.
#include <vector>

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void PollInput() {}
  // After the behaviours' FixedUpdate in every fixed step (physics steps here).
  virtual void FixedStep(float /*seconds*/) {}
  virtual void Render() {}
};

class Engine {
 public:
  static Engine& Get();

  void AddSystem(FrameSystem* system);
  void RemoveSystem(FrameSystem* system);
  void Frame(float seconds);

  void RequestQuit(int exitCode = 0) {
    quitRequested_ = true;
    exitCode_ = exitCode;
  }
  bool QuitRequested() const { return quitRequested_; }
  int ExitCode() const { return exitCode_; }

  // Back to a clean process state: no objects, then every registered ProcessReset (no
  // scene, clock at zero, singletons gone). Each test starts here; so does shutdown.
  void Reset();

 private:
  std::vector<FrameSystem*> systems_;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};
