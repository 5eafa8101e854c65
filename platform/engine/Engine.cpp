/*
 * Drives a frame by calling the clock, world, scheduler and registered systems in a set order,
 * carrying leftover time to the next frame in fixedAccumulator_. Systems are raw pointers that the
 * engine does not own, so each must stay alive while registered.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

Engine& Engine::Get() {
  static Engine engine;
  return engine;
}

void Engine::AddSystem(FrameSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

void Engine::Frame(float seconds) {
  World& world = World::Get();
  Time::BeginFrame(seconds);

  MainThreadQueue::Get().Drain();
  // Walks a copy, so a system may add or remove systems while being called; the change shows from
  // the next pass.
  for (FrameSystem* s : std::vector(systems_)) s->PollInput();
  world.StartPending();

  fixedAccumulator_ += Time::deltaTime();
  // With 0.05 s gathered and a 0.02 s step, two steps run and 0.01 s stays, a fraction of 0.5. The
  // small tolerance accepts a sum that rounding left just short of a step; the remainder can then
  // dip below zero, hence the clamp below.
  while (fixedAccumulator_ >= Time::fixedDeltaTime - 1e-7) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    Time::CountFixedStep();
    Time::SetInFixedStep(true);
    world.FixedUpdateAll();
    for (FrameSystem* s : std::vector(systems_)) s->FixedStep(Time::fixedDeltaTime);
    Time::SetInFixedStep(false);
  }
  Time::SetFixedStepFraction(static_cast<float>(std::clamp(fixedAccumulator_ / Time::fixedDeltaTime, 0.0, 1.0)));

  world.UpdateAll();
  Scheduler::Get().RunDue();
  world.LateUpdateAll();

  world.FlushDestroys();
  SceneManager::ProcessPendingLoad();

  for (FrameSystem* s : std::vector(systems_)) s->Render();
}

void Engine::Reset() {
  // Objects first: their OnDestroy may still reach the process-wide state.
  World::Get().Clear();
  ProcessReset::RunAll();
  fixedAccumulator_ = 0;
  quitRequested_ = false;
  exitCode_ = 0;
}
