/*
 * Keeps float parameters and set triggers in two small lists searched by name. A trigger's
 * presence in its list is its whole state: setting adds it once, and consuming or resetting erases
 * it.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {
template <class List, class Name>
auto FindNamed(List& list, std::string_view name, Name nameOf) {
  return std::find_if(list.begin(), list.end(), [&](const auto& item) { return nameOf(item) == name; });
}
// These return references, so a search copies no strings.
const std::string& FloatName(const std::pair<std::string, float>& f) { return f.first; }
const std::string& TriggerName(const std::string& t) { return t; }
}  // namespace

void Animator::SetFloat(std::string_view name, float value) {
  auto it = FindNamed(floats_, name, FloatName);
  if (it == floats_.end()) {
    floats_.emplace_back(std::string(name), value);
  } else {
    it->second = value;
  }
}

float Animator::GetFloat(std::string_view name) const {
  auto it = FindNamed(floats_, name, FloatName);
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::SetTrigger(std::string_view name) {
  // Two sets before a clip looks leave one entry and are consumed as one.
  if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) { ConsumeTrigger(name); }

bool Animator::IsTriggerSet(std::string_view name) const {
  return FindNamed(triggers_, name, TriggerName) != triggers_.end();
}

bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = FindNamed(triggers_, name, TriggerName);
  if (it == triggers_.end()) return false;
  // When two clips share a trigger, the first to ask takes it and the other gets false.
  triggers_.erase(it);
  return true;
}

Animator* FindClipAnimator(const Behaviour& clip, const char* clipKind) {
  Animator* animator = clip.gameObject()->GetComponentInParent<Animator>();
  if (!animator) {
    Log::Warning(std::string(clipKind) + " on '" + clip.name() + "' has no Animator on its object or its parents");
  }
  // Null is returned as well as logged; the spin and recoil clips then leave their transforms
  // alone.
  return animator;
}
