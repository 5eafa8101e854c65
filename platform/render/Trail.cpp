/*
 * Records an object's path as timed points and turns them into a camera-facing strip of quads.
 * Sample must run before AppendTo in a frame for the ribbon to reach the object's present
 * position. Old points expire even while emission is off, so the ribbon then shrinks away.
 */
#include "platform/render/Trail.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/ColorBatch.h"

void Trail::Sample(double now) {
  std::erase_if(points_, [&](const Point& p) { return now - p.time > time; });
  if (!emitting || !gameObject()->activeInHierarchy()) return;
  Vector3 here = transform()->DrawnPosition();
  // The newest point rides with the object until it has moved far enough for a new one.
  if (points_.size() >= 2 && Vector3::Distance(points_[points_.size() - 2].position, here) < minVertexDistance) {
    // The distance is measured from the second newest point, which stays fixed. Measured from the
    // newest, which moves along, slow motion would never add a point.
    points_.back() = {here, now};
  } else {
    points_.push_back({here, now});
  }
}

void Trail::AppendTo(ColorBatch& batch, unsigned texture, Vector3 cameraPosition) const {
  std::size_t n = points_.size();
  if (n < 2) return;
  // Age counts from the newest point, not from now. With time 0.5, a point 0.25 s older has age
  // 0.5, and widths 0.3 to 0 make it 0.15 wide.
  double newest = points_.back().time;
  auto edge = [&](std::size_t i, Vector3& left, Vector3& right, Color& color, float& v) {
    Vector3 p = points_[i].position;
    // The direction spans both neighbours, or just one at either end, so adjoining quads share an
    // edge and bends show no gaps.
    Vector3 along = points_[std::min(i + 1, n - 1)].position - points_[i > 0 ? i - 1 : 0].position;
    Vector3 side = Vector3::Cross(along, cameraPosition - p).Normalized();
    // 0 at the object, 1 at the tail.
    float age = time > 0 ? Mathf::Clamp01(static_cast<float>((newest - points_[i].time) / time)) : 0;
    float half = Mathf::Lerp(startWidth, endWidth, age) * 0.5f;
    left = p - side * half;
    right = p + side * half;
    color = Color::Lerp(startColor, endColor, age);
    v = age;
  };
  Vector3 l0, r0, l1, r1;
  Color c0, c1;
  float v0 = 0, v1 = 0;
  edge(0, l0, r0, c0, v0);
  for (std::size_t i = 1; i < n; ++i) {
    edge(i, l1, r1, c1, v1);
    batch.Quad(texture, {l0, {0, v0}, c0}, {r0, {1, v0}, c0}, {r1, {1, v1}, c1}, {l1, {0, v1}, c1});
    l0 = l1, r0 = r1, c0 = c1, v0 = v1;
  }
}
