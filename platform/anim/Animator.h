#pragma once
// Named parameters that gameplay sets and procedural animation clips (SpinAnimation,
// RecoilAnimation) on this object or its children read. A float keeps its value until set
// again; a trigger stays set until a clip consumes it or it is reset. A disabled Animator
// freezes its clips.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"

class Animator : public Behaviour {
 public:
  void SetFloat(std::string_view name, float value);
  // 0 for a parameter that was never set.
  float GetFloat(std::string_view name) const;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }
  // True once for each time the trigger was set: the clip that reacts to it takes it.
  bool ConsumeTrigger(std::string_view name);

 private:
  // Looked up by view: tops set and read their parameters every frame, by literal names.
  std::map<std::string, float, std::less<>> floats_;
  std::set<std::string, std::less<>> triggers_;
};

// The Animator on the object or its parents that drives a clip; warns when there is none.
Animator* FindClipAnimator(const Behaviour& clip, const char* clipKind);
