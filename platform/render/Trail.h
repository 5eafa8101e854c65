#pragma once
// A ribbon left behind a moving object: the path of the last `time` seconds (game time),
// narrowing and fading from the object back. It records and draws only in a window.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Registry.h"

class ColorBatch;

class Trail : public Component, public Registry<Trail> {
 public:
  float time = 0.5f;
  float startWidth = 0.3f;
  float endWidth = 0.0f;
  Color startColor{1, 1, 1, 0.8f};
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.05f;
  bool emitting = true;

  void Clear() { points_.clear(); }
  int pointCount() const { return static_cast<int>(points_.size()); }

  // Renderer side: records where the object is now, forgets what is older than `time`,
  // then adds the ribbon facing `cameraPosition` to the batch.
  void Sample(double now);
  void AppendTo(ColorBatch& batch, unsigned texture, Vector3 cameraPosition) const;

 private:
  struct Point {
    Vector3 position;
    double time;
  };
  std::vector<Point> points_;  // oldest first
};
