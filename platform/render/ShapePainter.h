#pragma once
// The one painter of every picture drawn in code: the screens' panels and icons and the
// procedural textures. It fills shapes given as signed distances, their edges softened over
// one pixel so they stay clean when drawn small, and paints patterns given as a colour per
// pixel. Unpainted pixels are transparent but carry the base colour, so a picture filtered
// on screen does not darken at its edges.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/PixelImage.h"

// Shapes in unit space (the picture's shorter side is 1 long, y runs down): the signed
// distance from `p` to the outline, negative inside.
namespace Shape {
using Field = std::function<float(Vector2)>;

inline float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Circle(Vector2 p, Vector2 centre, float radius);
// A box of half-size `half` whose corners are rounded by `radius`.
float RoundBox(Vector2 p, Vector2 centre, Vector2 half, float radius);
// A line from a to b, `halfWidth` thick on each side, with round ends.
float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth);
// Any simple polygon, its corners in either order (none: nothing is inside).
float Polygon(Vector2 p, const std::vector<Vector2>& corners);
// A ring of `radius` only where the direction from `centre` lies within `spread` radians of
// `angle` (0 = right, positive = down), with round ends.
float Arc(Vector2 p, Vector2 centre, float radius, float halfWidth, float angle, float spread);

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
}  // namespace Shape

// How much of a pixel an edge covers, from the signed distance of its centre to the edge in
// pixels: 1 half a pixel inside or deeper, 0 half a pixel outside or further.
inline float EdgeCoverage(float pixelDistance) { return Mathf::Clamp01(0.5f - pixelDistance); }

class ShapePainter {
 public:
  // Colour by position: `uv` runs from 0 to 1 across each side of the picture.
  using Colouring = std::function<Color(Vector2 uv)>;
  // Colour of a pixel from its centre, in pixels.
  using Pattern = std::function<Color(Vector2 pixel)>;

  // A width x height picture, transparent; an empty one when a side is 0 or less.
  ShapePainter(int width, int height, Color base = Color::clear());
  // A width x height picture of which only the outer `keptX` columns and `keptY` rows on each
  // side are painted (0: all), for pictures drawn stretched between those (TextureSlices).
  ShapePainter(int width, int height, int keptX, int keptY, Color base);

  // Paints `shape` over what is there, in a colour that may vary over the picture.
  void Fill(const Shape::Field& shape, const Colouring& colour);
  void Fill(const Shape::Field& shape, Color colour);
  // Sets every pixel to the pattern's colour, replacing what is there.
  void Paint(const Pattern& pattern);
  // A small circle of `radius` around `centre`, both in pixels, filled as Fill does but
  // visiting only the pixels near it: for scattering many.
  void Dot(Vector2 centre, float radius, Color colour);

  // Unit-space width and height: the shorter side is 1 (0 x 0 for an empty picture).
  Vector2 Extent() const;
  PixelImage Finish() { return std::move(image_); }

 private:
  // Fill over the painted columns [left, right) and rows [top, bottom).
  void FillWithin(std::size_t left, std::size_t right, std::size_t top, std::size_t bottom, const Shape::Field& shape,
                  const Colouring& colour);

  int width_;
  int height_;
  std::vector<float> xs_;  // the painted pixels' centres along each axis, in pixels
  std::vector<float> ys_;
  PixelImage image_;
};
