/*
 * Turns signed distances into soft-edged pixels. Fill and Dot both end in FillWithin, which
 * evaluates the shape at each painted pixel's centre in unit space, scales the distance back to
 * pixels, and blends the colour by the coverage that gives. Paint skips shapes and sets pixels
 * directly. xs_ and ys_ tie the image's columns and rows to their places in the full picture, so a
 * picture with its middle left out still gets the same shapes. Finish moves the image out, so it
 * comes last.
 */
#include "platform/render/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace Shape {
namespace {
float DotProduct(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

float Circle(Vector2 p, Vector2 centre, float radius) { return Length(p - centre) - radius; }

// q is measured from the corner of a box shrunk by the radius. Outside that box the length counts,
// inside it the larger (less negative) side. With half {0.4, 0.3} and radius 0.1, the centre gives
// q = {-0.3, -0.2} and so -0.2 - 0.1 = -0.3, the depth to the nearest side.
float RoundBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
  Vector2 q{std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius};
  Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  Vector2 pa = p - a, ba = b - a;
  // A line of no length is a dot.
  const float length2 = DotProduct(ba, ba);
  // The nearest point's place along the line, 0 at a and 1 at b. Clamping it makes points past an
  // end measure to that end, which rounds it.
  float h = length2 > 0 ? Mathf::Clamp01(DotProduct(pa, ba) / length2) : 0;
  return Length(pa - ba * h) - halfWidth;
}

float Polygon(Vector2 p, const std::vector<Vector2>& corners) {
  if (corners.empty()) return std::numeric_limits<float>::infinity();
  const std::vector<Vector2>& v = corners;
  // Squared until the return, so one square root serves all the edges.
  float d = DotProduct(p - v[0], p - v[0]);
  float s = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vector2 e = v[j] - v[i], w = p - v[i];
    Vector2 b = w - e * Mathf::Clamp01(DotProduct(w, e) / DotProduct(e, e));
    d = std::min(d, DotProduct(b, b));
    // Crossings of a ray to the right tell inside from outside.
    const bool fromCorner = (p.y >= v[i].y);
    const bool beforeNext = (p.y < v[j].y);
    const bool leftOfEdge = (e.x * w.y > e.y * w.x);
    // An edge counts from its lower y up to but not including its higher one, so a corner shared
    // by two edges isn't crossed twice. The two cases are edges of rising and falling y, which is
    // why the corners may come in either order.
    if ((fromCorner && beforeNext && leftOfEdge) || (!fromCorner && !beforeNext && !leftOfEdge)) s = -s;
  }
  return s * std::sqrt(d);
}

float Arc(Vector2 p, Vector2 centre, float radius, float halfWidth, float angle, float spread) {
  Vector2 d = p - centre;
  // Wrapped to within half a turn of the arc's middle: angle 3 and direction -3 give -6, then
  // about 0.28, not nearly a full turn.
  float a = std::atan2(d.y, d.x) - angle;
  while (a > Mathf::PI) a -= 2 * Mathf::PI;
  while (a < -Mathf::PI) a += 2 * Mathf::PI;
  if (std::fabs(a) <= spread) return std::fabs(Length(d) - radius) - halfWidth;
  // Outside the spread, the sign of a picks the nearer end, and the distance is to a round cap
  // there.
  float end = angle + (a > 0 ? spread : -spread);
  return Circle(p, centre + Vector2{std::cos(end), std::sin(end)} * radius, halfWidth);
}
}  // namespace Shape

namespace {
// Pixel centres along one axis of a picture `full` pixels long: every one, or only the
// outer `kept` on each side.
std::vector<float> Centres(int full, int kept) {
  std::vector<float> at;
  for (int i = 0; i < full; ++i) {
    // With full = 10 and kept = 3 the centres are 0.5, 1.5, 2.5, 7.5, 8.5 and 9.5.
    if (kept == 0 || i < kept || i >= full - kept) at.push_back(static_cast<float>(i) + 0.5f);
  }
  return at;
}

// The indices of `centres` (ascending) that lie within [low, high].
std::pair<std::size_t, std::size_t> Within(const std::vector<float>& centres, float low, float high) {
  auto first = std::lower_bound(centres.begin(), centres.end(), low);
  auto last = std::upper_bound(first, centres.end(), high);
  return {static_cast<std::size_t>(first - centres.begin()), static_cast<std::size_t>(last - centres.begin())};
}
}  // namespace

ShapePainter::ShapePainter(int width, int height, Color base) : ShapePainter(width, height, 0, 0, base) {}

ShapePainter::ShapePainter(int width, int height, int keptX, int keptY, Color base)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      xs_(Centres(width_, keptX)),
      ys_(Centres(height_, keptY)),
      image_(static_cast<int>(xs_.size()), static_cast<int>(ys_.size()), Color{base.r, base.g, base.b, 0}) {}

void ShapePainter::Fill(const Shape::Field& shape, const Colouring& colour) {
  FillWithin(0, xs_.size(), 0, ys_.size(), shape, colour);
}

void ShapePainter::Fill(const Shape::Field& shape, Color colour) {
  Fill(shape, [colour](Vector2) { return colour; });
}

void ShapePainter::Paint(const Pattern& pattern) {
  for (int y = 0; y < image_.height(); ++y) {
    for (int x = 0; x < image_.width(); ++x) {
      image_.Set(x, y, pattern({xs_[static_cast<std::size_t>(x)], ys_[static_cast<std::size_t>(y)]}));
    }
  }
}

void ShapePainter::Dot(Vector2 centre, float radius, Color colour) {
  const float size = static_cast<float>(std::min(width_, height_));
  if (size <= 0) return;
  // Beyond half a pixel past the rim nothing is covered.
  const float reach = radius + 1;
  const auto [left, right] = Within(xs_, centre.x - reach, centre.x + reach);
  const auto [top, bottom] = Within(ys_, centre.y - reach, centre.y + reach);
  const Vector2 at = centre / size;
  const float r = radius / size;
  FillWithin(
      left, right, top, bottom, [at, r](Vector2 q) { return Shape::Circle(q, at, r); },
      [colour](Vector2) { return colour; });
}

void ShapePainter::FillWithin(std::size_t left, std::size_t right, std::size_t top, std::size_t bottom,
                              const Shape::Field& shape, const Colouring& colour) {
  // The full picture's size, not the image's, which is smaller when the middle is left out. An
  // empty picture has no pixels to loop over, so size 0 is never divided by.
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  const float size = std::min(w, h);
  for (std::size_t y = top; y < bottom; ++y) {
    for (std::size_t x = left; x < right; ++x) {
      const float cx = xs_[x], cy = ys_[y];
      // At size 64 a distance of 0.005 is 0.32 pixels outside, so 0.18 of the pixel is covered.
      const float coverage = EdgeCoverage(shape({cx / size, cy / size}) * size);
      if (!(coverage > 0)) continue;  // outside, or a shape undefined here
      Color c = colour({cx / w, cy / h});
      c.a *= coverage;
      image_.Blend(static_cast<int>(x), static_cast<int>(y), c);
    }
  }
}

Vector2 ShapePainter::Extent() const {
  const float size = static_cast<float>(std::min(width_, height_));
  if (size <= 0) return {0, 0};
  return {static_cast<float>(width_) / size, static_cast<float>(height_) / size};
}
