#pragma once
// Named parameters that gameplay sets and procedural animation clips (SpinAnimation,
// RecoilAnimation) on this object or its children read. A float keeps its value until set
// again; a trigger stays set until a clip consumes it or it is reset. A disabled Animator
// freezes its clips.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"

class Animator : public Behaviour {
 public:
  void SetFloat(std::string_view name, float value);
  // 0 for a parameter that was never set.
  float GetFloat(std::string_view name) const;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // True once for each time the trigger was set: the clip that reacts to it takes it.
  bool ConsumeTrigger(std::string_view name);

 private:
  // An animator has a parameter or two, set and read every frame by literal names: a short
  // list searched by view beats a tree of strings.
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::string> triggers_;
};

// The Animator on the object or its parents that drives a clip; warns when there is none.
Animator* FindClipAnimator(const Behaviour& clip, const char* clipKind);
