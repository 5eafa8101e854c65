/*
 * Passes a behaviour's requests on to the World and the Scheduler, with the behaviour itself as
 * the key by which its calls and coroutines are found again.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"

void Behaviour::SetEnabled(bool value) { World::Get().SetBehaviourEnabled(this, value); }

void Behaviour::InvokeFunction(std::function<void()> fn, const std::string& name, float delay, float period) {
  // Not cleared by the cancelling methods here, so it tells that something was once scheduled, not
  // that anything is pending.
  scheduled_ = true;
  Scheduler::Get().Invoke(this, std::move(fn), name, delay, period);
}

void Behaviour::CancelInvoke() { Scheduler::Get().CancelInvoke(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { Scheduler::Get().CancelInvoke(this, &name); }
bool Behaviour::IsInvoking(const std::string& name) const { return Scheduler::Get().IsInvoking(this, name); }

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
  // InvokeFunction has no such check; here an inactive object gets a warning and an empty handle.
  if (!gameObject()->activeInHierarchy()) {
    Log::Warning("Coroutine not started: object '" + gameObject()->name() + "' is inactive");
    return {};
  }
  scheduled_ = true;
  return Scheduler::Get().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const CoroutineHandle& handle) { Scheduler::Get().Stop(handle.State()); }
void Behaviour::StopAllCoroutines() { Scheduler::Get().StopAll(this); }
