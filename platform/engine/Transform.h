#pragma once
// Position, rotation and scale of a GameObject, local to its parent, and the tree.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    Touch();
  }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
  }

  // Read many times a frame for every top; a root's are its local values.
  Vector3 position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
  Quaternion rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
  Vector3 lossyScale() const { return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_; }
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vector3 eulerDegrees);  // about local axes
  void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());

  // Every change of a local pose or a parent takes a fresh stamp from one clock for all
  // transforms, so the largest stamp up the tree changes whenever the world pose, rotation
  // or scale may have: what never moves is not read again.
  std::uint64_t PoseStamp() const {
    std::uint64_t stamp = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) stamp = std::max(stamp, t->stamp_);
    return stamp;
  }

  Transform* parent() const { return parent_; }
  Transform* root();
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  // A child by name, or by a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void SetAsLastSibling();

  // Motion that advances in fixed steps (physics, fixed-step followers) is drawn between
  // the pose before the last step and the pose after it, by Time::fixedStepFraction(), so
  // it glides across frames instead of jumping at 50 steps a second. A mover calls
  // MarkStepFrom with the world pose it left, after moving the transform in a fixed step.
  // The glide ends with the next step that does not renew it, or with any other move.
  void MarkStepFrom(Vector3 worldPosition, Quaternion worldRotation);
  // The rigid move from where an object is to where it is drawn, taken from the nearest
  // gliding transform at or above it: drawn point = turn * (point - from) + to.
  struct DrawnShift {
    Vector3 from;
    Quaternion turn;
    Vector3 to;
  };
  std::optional<DrawnShift> DrawnShiftNow() const;
  // Where the object is drawn this frame (its own glide, or its parent's carried along).
  Vector3 DrawnPosition() const;
  Quaternion DrawnRotation() const;

 private:
  friend class World;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  void Touch() { stamp_ = ++clock_; }
  std::uint64_t stamp_ = 0;
  static inline std::uint64_t clock_ = 0;
  std::vector<Transform*> children_;
  struct Step {
    long index;  // the fixed step that made it
    Vector3 fromPosition, toPosition;
    Quaternion fromRotation, toRotation;
  };
  std::optional<Step> step_;
};
