#pragma once
// A component with lifecycle hooks, delayed calls and coroutines, driven by the World.
#include <functional>
#include <string>
#include <type_traits>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

class Collision;
class Collider;

class Behaviour : public Component {
 public:
  // The per-frame hooks a behaviour class overrides; the World walks a behaviour only in
  // the phases it has, so the many parts that only react to events cost nothing per frame.
  enum Phase : unsigned { kFixedUpdate = 1u << 0, kUpdate = 1u << 1, kLateUpdate = 1u << 2, kAllPhases = 7u };
  template <class T>
  static constexpr unsigned PhasesOf() {
    // &T::Update names Behaviour's own hook unless T or a base between overrides it.
    unsigned phases = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) phases |= kFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) phases |= kUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) phases |= kLateUpdate;
    return phases;
  }

  Behaviour* AsBehaviour() final { return this; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // True between OnEnable and OnDisable: awake, enabled and active in the hierarchy.
  bool isActiveAndEnabled() const { return running_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  // A message sent to this object by name (host callbacks). Returns true when handled.
  virtual bool OnMessage(const std::string& /*operation*/, const std::string& /*text*/) { return false; }

  // Delayed calls in game time. The name is what CancelInvoke(name) matches.
  template <class T>
  void Invoke(void (T::*method)(), const std::string& name, float delay) {
    InvokeFunction(BindMethod(method), name, delay, -1.0f);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), const std::string& name, float delay, float period) {
    InvokeFunction(BindMethod(method), name, delay, period);
  }
  void InvokeFunction(std::function<void()> fn, const std::string& name, float delay, float period);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(const CoroutineHandle& handle);
  void StopAllCoroutines();

 private:
  friend class World;
  friend class GameObject;
  template <class T>
  std::function<void()> BindMethod(void (T::*method)()) {
    T* self = static_cast<T*>(this);
    return [self, method] { (self->*method)(); };
  }

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;
  // It has handed the scheduler a call or a routine: only then has its leaving anything
  // to end there (a scan of every call, which thousands of short-lived objects would repeat).
  bool scheduled_ = false;
  long registeredFrame_ = 0;
  unsigned phases_ = kAllPhases;
  // Where it stands in each phase's walk list.
  std::size_t phaseIndex_[3] = {0, 0, 0};
};
