#include "platform/anim/Animator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void Animator::SetFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  if (it == floats_.end()) {
    floats_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::SetTrigger(std::string_view name) {
  if (triggers_.find(name) == triggers_.end()) triggers_.emplace(name);
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end()) return false;
  triggers_.erase(it);
  return true;
}

Animator* FindClipAnimator(const Behaviour& clip, const char* clipKind) {
  Animator* animator = clip.gameObject()->GetComponentInParent<Animator>();
  if (!animator) {
    Log::Warning(std::string(clipKind) + " on '" + clip.name() + "' has no Animator on its object or its parents");
  }
  return animator;
}
