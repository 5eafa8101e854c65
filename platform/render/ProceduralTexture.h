#pragma once
// Patterns for table skins, tops and effects, painted by ShapePainter: their edges are
// softened over about a pixel so they stay clean when drawn small. Turn a result into a Texture
// with PixelImage::ToTexture (with repeat for tiled surfaces).
#include <cstdint>

#include "platform/render/PixelImage.h"

namespace ProceduralTexture {
// From `from` at the top (or left) to `to` at the bottom (or right).
PixelImage LinearGradient(int width, int height, Color from, Color to, bool vertical = true);
// From `centre` in the middle to `edge` at the inscribed circle and beyond.
PixelImage RadialGradient(int size, Color centre, Color edge);
// `count` pairs of bands across the picture, tilted by `angleDegrees` (0: vertical bands).
PixelImage Stripes(int width, int height, Color a, Color b, int count, float angleDegrees = 0);
PixelImage Checker(int size, int cells, Color a, Color b);
// Concentric rings around the centre, `count` pairs out to the edge.
PixelImage Rings(int size, Color a, Color b, int count);
// Sectors around the centre, like the rays of a sunburst.
PixelImage Rays(int size, Color a, Color b, int count);
// Smooth value noise between a and b; `cells` is the coarsest feature count across.
// Tiles seamlessly. The same seed gives the same picture.
PixelImage Noise(int size, Color a, Color b, int cells, std::uint32_t seed);
// Paints `over` on top of `base` by its alpha (same size; otherwise `base` is unchanged).
void Composite(PixelImage& base, const PixelImage& over);
}  // namespace ProceduralTexture
