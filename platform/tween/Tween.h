#pragma once
// Glides a transform's world position or local scale to a target over a time in game time.
// A new tween of the same kind on the same transform replaces the running one; a tween
// whose transform is destroyed ends silently. Tweens keep running while their object is
// inactive, and a zero (or negative) duration jumps to the target at once.
#include "platform/engine/Math.h"

class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

namespace Tween {
void MoveTo(Transform* transform, Vector3 worldPosition, float seconds, Ease ease = Ease::Linear);
void ScaleTo(Transform* transform, Vector3 localScale, float seconds, Ease ease = Ease::Linear);
// Stops every tween on the transform where it stands.
void Kill(Transform* transform);
bool IsTweening(const Transform* transform);
// The eased progress for a linear progress t in [0, 1].
float Evaluate(Ease ease, float t);
}  // namespace Tween
