#pragma once
// Named parameters that gameplay sets and procedural animation clips (SpinAnimation,
// RecoilAnimation) on this object or its children read. A float keeps its value until set
// again; a trigger stays set until a clip consumes it or it is reset. A disabled Animator
// freezes its clips.
#include <map>
#include <set>
#include <string>

#include "platform/engine/Behaviour.h"

class Animator : public Behaviour {
 public:
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  // 0 for a parameter that was never set.
  float GetFloat(const std::string& name) const;

  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
  // True once for each time the trigger was set: the clip that reacts to it takes it.
  bool ConsumeTrigger(const std::string& name) { return triggers_.erase(name) > 0; }

 private:
  std::map<std::string, float> floats_;
  std::set<std::string> triggers_;
};

// The Animator on the object or its parents that drives a clip; warns when there is none.
Animator* FindClipAnimator(const Behaviour& clip, const char* clipKind);
