/*
 * Computes pictures from formulas: each pattern is a function from a point in pixels to a colour,
 * which Paint runs through a ShapePainter. The repeating patterns turn the point into a phase,
 * where 1 is a full a-b pair, and let Band choose between the two colours. The softening passed to
 * Band is in phase units too, so it must be rescaled whenever the period changes. Composite works
 * on finished pictures instead.
 */
#include "platform/render/ProceduralTexture.h"

#include <cmath>

#include "platform/render/ShapePainter.h"

namespace ProceduralTexture {
namespace {
// 0 -> a, 1 -> b with a softened edge of `soft` (in the pattern's units) at the switch.
float SoftStep(float edge, float soft, float x) { return EdgeCoverage((edge - x) / std::max(soft, 1e-6f)); }

// Square wave in [0, 1] over one period, with both edges softened.
float Band(float phase, float soft) {
  // Subtracting the floor keeps negative phases in range: -0.25 becomes 0.75. The first half of
  // the period gives 0 and the second 1. The last term softens the drop just after the wrap,
  // matching the half of that edge just before it.
  float f = phase - std::floor(phase);
  return SoftStep(0.5f, soft, f) * (1 - SoftStep(1.0f, soft, f)) + (1 - SoftStep(0.0f, soft, f));
}

// The pattern is used only during this call, so the lambdas below may capture their locals by
// reference.
PixelImage Paint(int width, int height, const ShapePainter::Pattern& pattern) {
  ShapePainter painter(width, height);
  painter.Paint(pattern);
  return painter.Finish();
}
}  // namespace

PixelImage LinearGradient(int width, int height, Color from, Color to, bool vertical) {
  return Paint(width, height, [&](Vector2 p) {
    float t = vertical ? p.y / static_cast<float>(height) : p.x / static_cast<float>(width);
    return Color::Lerp(from, to, t);
  });
}

PixelImage RadialGradient(int size, Color centre, Color edge) {
  float r = size * 0.5f;
  return Paint(size, size, [&](Vector2 p) {
    // 1 on the inscribed circle and about 1.41 in the corners, so the colour there depends on how
    // Lerp treats t above 1.
    float d = std::hypot(p.x - r, p.y - r) / r;
    return Color::Lerp(centre, edge, d);
  });
}

PixelImage Stripes(int width, int height, Color a, Color b, int count, float angleDegrees) {
  float rad = angleDegrees * Mathf::Deg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  float period = static_cast<float>(width) / static_cast<float>(std::max(count, 1));
  return Paint(width, height, [&](Vector2 p) {
    // Distance along the tilted direction, in pixels. With width 256 and count 8 a pair takes 32
    // pixels, and one pixel is 1/32 of a period. The period comes from the width at every angle.
    float along = p.x * c + p.y * s;
    return Color::Lerp(a, b, Band(along / period, 1.0f / period));
  });
}

PixelImage Checker(int size, int cells, Color a, Color b) {
  float cell = static_cast<float>(size) / static_cast<float>(std::max(cells, 1));
  return Paint(size, size, [&](Vector2 p) {
    // A period covers two cells, hence the 0.5 in the phase and in the width of one pixel.
    float u = Band(p.x / cell * 0.5f, 0.5f / cell), v = Band(p.y / cell * 0.5f, 0.5f / cell);
    // A soft exclusive-or: 0 where u and v agree, 1 where they differ, and 0.5 along an edge of
    // either.
    return Color::Lerp(a, b, u + v - 2 * u * v);
  });
}

PixelImage Rings(int size, Color a, Color b, int count) {
  float r = size * 0.5f;
  float period = r / static_cast<float>(std::max(count, 1));
  return Paint(size, size, [&](Vector2 p) {
    float d = std::hypot(p.x - r, p.y - r);
    return Color::Lerp(a, b, Band(d / period, 1.0f / period));
  });
}

PixelImage Rays(int size, Color a, Color b, int count) {
  float r = size * 0.5f;
  count = std::max(count, 1);
  return Paint(size, size, [&](Vector2 p) {
    // Kept at 1 or more, since the softening below divides by it and would grow without bound at
    // the centre.
    float d = std::max(std::hypot(p.x - r, p.y - r), 1.0f);
    // Runs from 0 to `count` around the circle. As `count` is whole, the jump where atan2 wraps
    // falls on a sector's edge and does not show.
    float turn = (std::atan2(p.y - r, p.x - r) / (2 * Mathf::PI) + 0.5f) * static_cast<float>(count);
    // One pixel of softening at this distance from the centre, in turns of a sector.
    float soft = static_cast<float>(count) / (2 * Mathf::PI * d);
    return Color::Lerp(a, b, Band(turn, soft));
  });
}

PixelImage Noise(int size, Color a, Color b, int cells, std::uint32_t seed) {
  cells = std::max(cells, 1);
  // Lattice values from a small hash, so the picture depends on the seed alone.
  auto lattice = [seed](int x, int y, int period) {
    // Wraps into 0..period - 1, also for negatives: with period 4, -1 becomes 3 and 4 becomes 0.
    // The far edge therefore reads the same values as the near one, which makes the picture tile.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    // The period is hashed too, so the octaves do not repeat each other's values. Unsigned
    // arithmetic wraps by definition, so the result is the same everywhere.
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                      static_cast<std::uint32_t>(y) * 0xC2B2AE35u ^ static_cast<std::uint32_t>(period) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
  };
  auto smooth = [&](float x, float y, int period) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Eases the fraction so the slope is 0 at lattice points; plain linear blending would show
    // creases along the grid.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float top = lattice(x0, y0, period) * (1 - fx) + lattice(x0 + 1, y0, period) * fx;
    float bottom = lattice(x0, y0 + 1, period) * (1 - fx) + lattice(x0 + 1, y0 + 1, period) * fx;
    return top * (1 - fy) + bottom * fy;
  };
  return Paint(size, size, [&](Vector2 p) {
    float value = 0, weight = 0, amplitude = 1;
    // Each octave doubles the detail and halves the strength: with 4 cells the periods are 4, 8,
    // 16 and 32 and the weights add up to 1.875. Dividing by that sum brings the value back to
    // 0..1.
    for (int octave = 0, period = cells; octave < 4; ++octave, period *= 2, amplitude *= 0.5f) {
      float scale = static_cast<float>(period) / static_cast<float>(size);
      value += smooth(p.x * scale, p.y * scale, period) * amplitude;
      weight += amplitude;
    }
    return Color::Lerp(a, b, value / weight);
  });
}

void Composite(PixelImage& base, const PixelImage& over) {
  if (base.width() != over.width() || base.height() != over.height()) return;
  for (int y = 0; y < base.height(); ++y) {
    for (int x = 0; x < base.width(); ++x) base.Blend(x, y, over.Get(x, y));
  }
}
}  // namespace ProceduralTexture
