/*
 * Stores each pose relative to the parent and works out world values by walking up the tree. World
 * setters convert into the parent's space, write the local value and take a new stamp through
 * Touch. SetParent keeps the parent pointer and the parent's child list in agreement. The drawn
 * pose is separate: MarkStepFrom records a fixed step, and the Drawn methods blend along it
 * without changing the stored pose.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

void Transform::SetRotation(Quaternion q) {
  localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q;
  Touch();
}

// Scales, turns, then shifts, and hands the result to the parent. With position x 1, scale 2 and
// no rotation or parent, local x 3 becomes 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root downwards, so 7 becomes (7 - 1) / 2 = 3. An axis with zero
// scale cannot be undone and gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = localRotation_.Inverse() * (p - localPosition_);
  auto safe = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {safe(p.x, localScale_.x), safe(p.y, localScale_.y), safe(p.z, localScale_.z)};
}

void Transform::Rotate(Vector3 e) {
  localRotation_ = (localRotation_ * Quaternion::Euler(e)).Normalized();
  Touch();
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
  SetRotation(Quaternion::LookRotation(worldPoint - position(), up));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Parenting to itself or to something below it would make a loop, and the walks up the tree
  // would not end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // The world pose has to be read before the parent changes, as it is computed through the old
  // one.
  Vector3 p = position();
  Quaternion q = rotation();
  Vector3 s = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  Touch();
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(q);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // A world scale of 2 under a parent scale of 4 becomes 0.5 locally. Where the parent's scale
    // is 0, the world scale is kept as the local value.
    auto safe = [](float v, float d) { return d != 0 ? v / d : v; };
    localScale_ = {safe(s.x, ps.x), safe(s.y, ps.y), safe(s.z, ps.z)};
  }
  gameObject()->OnParentChanged();
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* t = this;
  std::size_t start = 0;
  while (t && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    // The first child with the name is taken and there is no going back: with two children called
    // "a", "a/b" looks only in the first.
    for (Transform* c : t->children_) {
      if (c->name() == part) {
        next = c;
        break;
      }
    }
    t = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_->children_.push_back(this);
}

void Transform::MarkStepFrom(Vector3 worldPosition, Quaternion worldRotation) {
  step_ = Step{Time::fixedStepCount(), worldPosition, position(), worldRotation, rotation()};
}

std::optional<Transform::DrawnShift> Transform::DrawnShiftNow() const {
  for (const Transform* t = this; t; t = t->parent_) {
    const std::optional<Step>& s = t->step_;
    // A step recorded before the latest fixed step is over, so the search goes on with the parent.
    if (!s || s->index != Time::fixedStepCount()) continue;
    const Vector3 now = t->position();
    const Quaternion turnedNow = t->rotation();
    // Moved since its step (a teleport, a respawn): drawn where it is.
    if (now != s->toPosition || turnedNow != s->toRotation) continue;
    const float f = Time::fixedStepFraction();
    const Vector3 drawn = Vector3::Lerp(s->fromPosition, s->toPosition, f);
    const Quaternion drawnTurn = Quaternion::Slerp(s->fromRotation, s->toRotation, f);
    // For a step from x 0 to 1 at fraction 0.25, this object is drawn at 0.25, and a child at x 3
    // is drawn at 3 - 1 + 0.25 = 2.25.
    return DrawnShift{now, (drawnTurn * turnedNow.Inverse()).Normalized(), drawn};
  }
  return std::nullopt;
}

Vector3 Transform::DrawnPosition() const {
  const std::optional<DrawnShift> shift = DrawnShiftNow();
  return shift ? shift->turn * (position() - shift->from) + shift->to : position();
}

Quaternion Transform::DrawnRotation() const {
  const std::optional<DrawnShift> shift = DrawnShiftNow();
  return shift ? (shift->turn * rotation()).Normalized() : rotation();
}
