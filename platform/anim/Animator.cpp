#include "platform/anim/Animator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Animator* FindClipAnimator(const Behaviour& clip, const char* clipKind) {
  Animator* animator = clip.gameObject()->GetComponentInParent<Animator>();
  if (!animator) {
    Log::Warning(std::string(clipKind) + " on '" + clip.name() + "' has no Animator on its object or its parents");
  }
  return animator;
}
