#include "platform/tween/Tween.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {
enum class Kind { Move, Scale };

struct Active {
  Ref<Transform> target;
  Kind kind;
  Vector3 from;
  Vector3 to;
  float seconds;
  Ease ease;
  float elapsed = 0;
  long startFrame = 0;
};

Vector3 Current(const Transform& t, Kind kind) { return kind == Kind::Move ? t.position() : t.localScale(); }

void Apply(Transform& t, Kind kind, Vector3 value) {
  if (kind == Kind::Move) {
    t.SetPosition(value);
  } else {
    t.SetLocalScale(value);
  }
}

// Steps every tween once per frame. It lives on a hidden object that survives scene loads,
// so it dies only with the whole world (and takes its tweens with it).
class TweenRunner : public Behaviour {
 public:
  static TweenRunner& Get() {
    if (!instance_) {
      GameObject* host = GameObject::Create("[Tweens]");
      DontDestroyOnLoad(host);
      instance_ = host->AddComponent<TweenRunner>();
    }
    return *instance_;
  }
  // Queries and removals must not create a runner.
  static TweenRunner* Existing() { return instance_.get(); }

  void Add(Active tween) {
    Remove(tween.target.get(), tween.kind);
    tweens_.push_back(std::move(tween));
  }
  // Every tween of the transform, or only those of one kind.
  void Remove(const Transform* target, std::optional<Kind> kind) {
    std::erase_if(tweens_, [&](const Active& a) { return a.target == target && (!kind || a.kind == *kind); });
  }
  bool Has(const Transform* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Active& a) { return a.target && a.target == target; });
  }

  void Update() override {
    // Setting a value never starts or stops tweens, so the list is stable during the walk.
    std::size_t kept = 0;
    for (Active& a : tweens_) {
      if (Step(a)) tweens_[kept++] = std::move(a);
    }
    tweens_.resize(kept);
  }

 private:
  // Advances one tween; false once it has finished or lost its transform.
  static bool Step(Active& a) {
    Transform* t = a.target.get();
    if (!t) return false;
    // A tween started during this frame takes its first step in the next one.
    if (a.startFrame >= Time::frameCount()) return true;
    a.elapsed += Time::deltaTime();
    const float progress = std::min(a.elapsed / a.seconds, 1.0f);
    Apply(*t, a.kind, progress >= 1.0f ? a.to : a.from + (a.to - a.from) * Tween::Evaluate(a.ease, progress));
    return progress < 1.0f;
  }

  static inline Ref<TweenRunner> instance_;
  std::vector<Active> tweens_;
};

void Start(Transform* transform, Kind kind, Vector3 target, float seconds, Ease ease) {
  if (!transform) return;
  if (!(seconds > 0)) {
    if (TweenRunner* runner = TweenRunner::Existing()) runner->Remove(transform, kind);
    Apply(*transform, kind, target);
    return;
  }
  TweenRunner::Get().Add(
      Active{transform, kind, Current(*transform, kind), target, seconds, ease, 0, Time::frameCount()});
}
}  // namespace

float Tween::Evaluate(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

void Tween::MoveTo(Transform* transform, Vector3 worldPosition, float seconds, Ease ease) {
  Start(transform, Kind::Move, worldPosition, seconds, ease);
}

void Tween::ScaleTo(Transform* transform, Vector3 localScale, float seconds, Ease ease) {
  Start(transform, Kind::Scale, localScale, seconds, ease);
}

void Tween::Kill(Transform* transform) {
  if (TweenRunner* runner = TweenRunner::Existing()) runner->Remove(transform, std::nullopt);
}

bool Tween::IsTweening(const Transform* transform) {
  const TweenRunner* runner = TweenRunner::Existing();
  return transform && runner && runner->Has(transform);
}
