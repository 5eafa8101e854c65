/*
 * Paints pictures from shape fields, functions of a point that are negative inside a shape and
 * positive outside it. Each Fill lays one shape over what the painter already holds, so the order
 * of the calls is the stacking order. Points are measured in units of the picture's shorter side
 * with y running down, which lets the same numbers serve at different pixel sizes. Apart from
 * AppIcon, the public functions wrap their painting in a lambda and hand it to Cached with a key,
 * so whatever changes the pixels must be in that key or be met by raising kArtVersion.
 */
#include "scenes/UiArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/ShapePainter.h"
#include "platform/render/Texture.h"
#include "scenes/UiArtCache.h"

namespace UiArt {
namespace {
using Shape::Arc;
using Shape::Circle;
using Shape::Length;
using Shape::Polygon;
using Shape::RoundBox;
using Shape::Segment;
using Shape::Union;

std::string LookKey(const char* kind, float w, float h, const PanelLook& l) {
  // Holds each field of PanelLook. A field added there must be added here too, or two looks that
  // differ in it alone would share one picture. Key writes floats with the stream's default six
  // significant digits, so smaller differences do not count.
  return Key(kind, {w, h, l.top.r, l.top.g, l.top.b, l.top.a, l.bottom.r, l.bottom.g, l.bottom.b, l.bottom.a,
                    l.border.r, l.border.g, l.border.b, l.border.a, l.borderWidth, l.radius, l.gloss ? 1.0f : 0.0f});
}

// Fills a rounded shape given as a field, with the look's gradient, border and sheen.
PixelImage PaintLook(int pw, int ph, float unitsPerPixelSide, const PanelLook& look, const Shape::Field& outline,
                     int keptX = 0, int keptY = 0) {
  ShapePainter p(pw, ph, keptX, keptY, look.top);
  p.Fill(outline, [&](Vector2 uv) { return Color::Lerp(look.top, look.bottom, uv.y); });
  // Goes from canvas units to pixels to a fraction of the shorter side, the unit the outline is
  // measured in. A border of 5 on a badge 170 across is 3.75 of 128 pixels, about 0.029.
  float border = look.borderWidth * kPixelsPerUnit / unitsPerPixelSide;
  if (border > 0) {
    // The larger of two fields is their overlap: inside the outline, but no deeper than the
    // border. With a border of 0.03, a point 0.01 deep gives -0.01 and is painted, while one 0.05
    // deep gives 0.02 and is not.
    p.Fill([&](Vector2 q) { return std::max(outline(q), -(outline(q) + border)); }, look.border);
  }
  if (look.gloss) {
    // Starts inside the border, so the sheen does not lighten it, and stops at 48% of the height.
    p.Fill([&](Vector2 q) { return std::max(outline(q) + border, q.y - p.Extent().y * 0.48f); },
           [](Vector2 uv) {
             // On a square picture the opacity falls from 0.22 at the top to about 0.03 at the
             // cut. The formula turns negative past a uv.y of about 0.56, so the cut has to stay
             // above that point.
             return Color{1, 1, 1, 0.22f * (1 - uv.y * 1.8f)};
           });
  }
  return p.Finish();
}

}  // namespace

std::shared_ptr<Texture> Panel(float width, float height, const PanelLook& look) {
  const int pw = Pixels(width), ph = Pixels(height);
  const float side = static_cast<float>(std::min(pw, ph));
  // The cap of 0.5 turns the short sides into half circles. A panel of 260 x 80 with radius 40 is
  // 195 x 60 pixels, and 30 / 60 just reaches it.
  const float radius = std::min(look.radius * kPixelsPerUnit / side, 0.5f);
  // Columns further than the corner and the border (and a pixel of soft edge) from the
  // sides are all alike, and rows so far from the top and bottom change evenly down the
  // gradient; the sheen's edge does not, so a glossy panel keeps every row. A panel long
  // enough is painted with only its outer pixels on each side (see TextureSlices).
  const int kept = static_cast<int>(std::ceil(radius * side + look.borderWidth * kPixelsPerUnit)) + 3;
  // Zero means the axis is painted in full. A 420 x 430 panel without gloss, with radius 44 and
  // border 5, is 315 x 323 pixels; kept is 37 + 3 = 40, and as both sides exceed 82, 40 pixels are
  // kept at each edge.
  auto keptOf = [kept](int full) { return full > 2 * kept + 2 ? kept : 0; };
  const int keptX = keptOf(pw), keptY = look.gloss ? 0 : keptOf(ph);
  TextureOptions options;
  if (keptX > 0 || keptY > 0) options.slices = {pw, ph, keptX, keptX, keptY, keptY};
  return Cached(
      LookKey("panel", width, height, look),
      [pw, ph, side, radius, look, keptX, keptY] {
        // Half the extent serves as both centre and half size, so the outline touches all four
        // edges. The lambda captures by value because Cached takes it over as a function object.
        Vector2 ext{pw / side, ph / side};
        Shape::Field outline = [ext, radius](Vector2 q) { return RoundBox(q, ext * 0.5f, ext * 0.5f, radius); };
        return PaintLook(pw, ph, side, look, outline, keptX, keptY);
      },
      options);
}

// The disc ignores look.radius, yet the radius is part of the key, so badges that differ in it
// alone are kept as separate pictures.
std::shared_ptr<Texture> Badge(float diameter, const PanelLook& look) {
  return Cached(LookKey("badge", diameter, diameter, look), [diameter, look] {
    int px = Pixels(diameter);
    Shape::Field outline = [](Vector2 q) { return Circle(q, {0.5f, 0.5f}, 0.5f); };
    return PaintLook(px, px, static_cast<float>(px), look, outline);
  });
}

std::shared_ptr<Texture> Backdrop() {
  return Cached("backdrop", [] {
    // A fixed size in pixels that does not go through Pixels().
    const int w = 540, h = 960;
    ShapePainter p(w, h);
    const Color top{0.05f, 0.06f, 0.18f}, bottom{0.20f, 0.07f, 0.30f}, glow{0.98f, 0.55f, 0.25f};
    // A fixed seed gives the same stars at each painting. It must not be zero, because the shifts
    // and xors below would then return zero for ever.
    std::uint32_t seed = 0x2545F491u;
    auto next = [&seed] {
      seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
      // Takes the low 24 bits, which a float holds exactly, so the result is at least 0 and stays
      // below 1.
      return (seed & 0xFFFFFF) / static_cast<float>(0x1000000);
    };
    p.Paint([&](Vector2 centre) {
      const float x = centre.x - 0.5f, y = centre.y - 0.5f;  // the pixel's top left corner
      float v = y / h;
      Color c = Color::Lerp(top, bottom, v);
      // Both offsets are divided by the width, which keeps the glow round on a tall picture.
      float dx = (x - w * 0.5f) / w, dy = (y - h * 0.28f) / w;
      // The glow's share is 0.28 at its centre and about 0.05 half a picture width away.
      float g = std::exp(-(dx * dx + dy * dy) * 7.0f) * 0.28f;
      c = Color::Lerp(c, glow, g);
      // Faint diagonal light bands, like a stage behind the arena.
      float band = 0.5f + 0.5f * std::sin((x + y * 0.6f) * 0.035f);
      return Color::Lerp(c, Color{0.35f, 0.25f, 0.6f}, band * 0.05f);
    });
    // Stars come after the sky so that they lie on it, and stay in the upper three quarters. Each
    // takes four draws in a fixed order; one draw more or less would move the stars after it.
    for (int i = 0; i < 140; ++i) {
      float sx = next() * w, sy = next() * h * 0.75f, r = 0.6f + next() * 1.4f, bright = 0.25f + next() * 0.6f;
      p.Dot({sx, sy}, r, {1, 0.95f, 0.85f, bright});
    }
    return p.Finish();
  });
}

namespace {
// The emblem's top with its motion arcs and shadow, over whatever the painter holds.
void PaintEmblem(ShapePainter& p) {
  const Color cyan{0.55f, 0.9f, 1.0f, 0.75f};
  // Motion arcs behind the top.
  p.Fill([](Vector2 q) { return Arc(q, {0.5f, 0.5f}, 0.44f, 0.014f, Mathf::PI * 0.85f, 0.42f); }, cyan);
  // Mirrors the arc above, since 0.15 and 0.85 of pi lie equally far from the vertical.
  p.Fill([](Vector2 q) { return Arc(q, {0.5f, 0.5f}, 0.44f, 0.014f, Mathf::PI * 0.15f, 0.42f); }, cyan);
  p.Fill(
      [](Vector2 q) {
        return Arc(q, {0.5f, 0.52f}, 0.36f, 0.010f, Mathf::PI * 0.5f, 0.5f);
      },
      Color{0.55f, 0.9f, 1.0f, 0.45f});
  // Shadow on the floor.
  p.Fill(
      [](Vector2 q) {
        return Length(Vector2{(q.x - 0.5f) / 0.22f, (q.y - 0.9f) / 0.03f}) - 1.0f;
      },
      Color{0, 0, 0, 0.35f});
  // Stem.
  p.Fill(
      [](Vector2 q) {
        // Reaches down to y 0.31, past the rim's upper edge at 0.28. The body is painted later and
        // hides the stem's foot.
        return RoundBox(q, {0.5f, 0.2f}, {0.045f, 0.11f}, 0.03f);
      },
      [](Vector2 uv) {
        return Color::Lerp({0.95f, 0.95f, 1.0f}, {0.55f, 0.6f, 0.75f}, std::fabs(uv.x - 0.5f) * 18);
      });
  // Body: a wide rim above a cone down to the tip, banded so it reads as spinning.
  Shape::Field body = [](Vector2 q) {
    float rim = Length(Vector2{(q.x - 0.5f) / 0.37f, (q.y - 0.38f) / 0.1f}) - 1.0f;
    float cone = Polygon(q, {{0.13f, 0.39f}, {0.87f, 0.39f}, {0.53f, 0.85f}, {0.47f, 0.85f}});
    // The rim's field counts in radii of its ellipse. Multiplying by 0.1, its vertical radius,
    // brings it to the cone's scale before they are joined: at (0.5, 0.27) it gives 0.1 * 0.1 =
    // 0.01, the true distance to the edge at 0.28.
    return Union(rim * 0.1f, cone);
  };
  p.Fill(body, [](Vector2 uv) {
    // The divisor shrinks from 0.72 at the rim to 0.25 at the tip, so the stripes narrow with the
    // cone. It stays above zero because uv.y does not pass 1. The last term slants them.
    float bands = 0.5f + 0.5f * std::sin((uv.x - 0.5f) * 34.0f / (1.1f - uv.y) + uv.y * 6.0f);
    Color c = Color::Lerp({0.95f, 0.22f, 0.25f}, {1.0f, 0.72f, 0.18f}, bands);
    // Squared below, so the darkening gathers at the sides: none in the middle, about 0.53 at the
    // rim's ends.
    float shade = std::fabs(uv.x - 0.5f) * 2.2f;
    return Color::Lerp(c, {0.35f, 0.05f, 0.15f}, shade * shade * 0.8f);
  });
  // Top face of the rim, lit.
  p.Fill(
      [](Vector2 q) {
        return (Length(Vector2{(q.x - 0.5f) / 0.33f, (q.y - 0.365f) / 0.075f}) - 1.0f) * 0.075f;
      },
      [](Vector2 uv) {
        // 0.29 is the upper edge of this ellipse, 0.365 - 0.075, and the factor 7 spreads the
        // gradient over nearly its whole height of 0.15.
        return Color::Lerp({1.0f, 0.9f, 0.45f}, {1.0f, 0.6f, 0.2f}, (uv.y - 0.29f) * 7);
      });
  p.Fill(
      [](Vector2 q) {
        return (Length(Vector2{(q.x - 0.5f) / 0.12f, (q.y - 0.365f) / 0.03f}) - 1.0f) * 0.03f;
      },
      Color{0.75f, 0.2f, 0.2f});
  // Tip.
  p.Fill([](Vector2 q) { return Circle(q, {0.5f, 0.86f}, 0.025f); }, Color{0.8f, 0.82f, 0.9f});
}
}  // namespace

// Painted at 384 pixels square, whatever size the image showing it has.
std::shared_ptr<Texture> TopEmblem() {
  return Cached("emblem", [] {
    const int px = Pixels(512);
    ShapePainter p(px, px, Color{1, 0.6f, 0.2f});
    PaintEmblem(p);
    return p.Finish();
  });
}

// Does not go through the cache, so each call paints afresh. The tile must be filled before
// PaintEmblem, which draws over it.
PixelImage AppIcon(int pixels) {
  ShapePainter p(pixels, pixels, Color{0.1f, 0.12f, 0.3f});
  // The night-sky tile of the screens behind the emblem, rounded as desktop icons are.
  p.Fill(
      [](Vector2 q) {
        return RoundBox(q, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.2f);
      },
      [](Vector2 uv) {
        return Color::Lerp({0.2f, 0.24f, 0.55f}, {0.06f, 0.07f, 0.2f}, uv.y);
      });
  p.Fill([](Vector2 q) { return Circle(q, {0.5f, 0.42f}, 0.36f); }, Color{1.0f, 0.8f, 0.4f, 0.16f});
  PaintEmblem(p);
  return p.Finish();
}

std::shared_ptr<Texture> Coin() {
  return Cached("coin", [] {
    const int px = Pixels(128);
    ShapePainter p(px, px, Color{1, 0.8f, 0.2f});
    p.Fill([](Vector2 q) { return Circle(q, {0.5f, 0.5f}, 0.47f); }, Color{0.78f, 0.45f, 0.05f});
    p.Fill(
        [](Vector2 q) {
          // The face sits 0.02 higher than the disc beneath, so the dark rim is 0.03 thick at the
          // top and 0.07 at the bottom, which gives the coin depth.
          return Circle(q, {0.5f, 0.48f}, 0.42f);
        },
        [](Vector2 uv) {
          return Color::Lerp({1.0f, 0.9f, 0.35f}, {0.98f, 0.62f, 0.1f}, uv.y);
        });
    p.Fill(
        [](Vector2 q) {
          // Taking the absolute value of a circle's field leaves its line, and subtracting 0.018
          // gives that line a width of 0.036.
          return std::fabs(Circle(q, {0.5f, 0.48f}, 0.32f)) - 0.018f;
        },
        Color{0.85f, 0.5f, 0.05f, 0.9f});
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
      // Outer and inner corners alternate every 36 degrees. With y running down, the start at
      // -pi/2 points up, so the first corner is (0.5, 0.25).
      float a = -Mathf::PI / 2 + i * Mathf::PI / 5, r = i % 2 ? 0.11f : 0.24f;
      star.push_back({0.5f + std::cos(a) * r, 0.49f + std::sin(a) * r});
    }
    p.Fill([star](Vector2 q) { return Polygon(q, star); }, Color{1.0f, 0.97f, 0.75f});
    return p.Finish();
  });
}

namespace {
// Rolling hills under a morning sky, with three glossy marbles racing down.
void PaintMarbleMeadow(ShapePainter& p) {
  p.Fill(
      [](Vector2 q) {
        return RoundBox(q, {0.5f, 0.5f}, {0.5f, 0.5f}, 0);
      },
      [](Vector2 uv) {
        return Color::Lerp({0.45f, 0.78f, 1.0f}, {0.85f, 0.95f, 1.0f}, uv.y);
      });
  p.Fill([](Vector2 q) { return Circle(q, {0.78f, 0.2f}, 0.09f); }, Color{1.0f, 0.93f, 0.55f});
  p.Fill(
      [](Vector2 q) {
        // The hills are big circles centred below the picture; this one's top is at 1.25 - 0.7 =
        // 0.55.
        return Circle(q, {0.15f, 1.25f}, 0.7f);
      },
      [](Vector2 uv) {
        return Color::Lerp({0.45f, 0.85f, 0.35f}, {0.2f, 0.6f, 0.2f}, uv.y);
      });
  p.Fill(
      [](Vector2 q) {
        return Circle(q, {0.95f, 1.35f}, 0.75f);
      },
      [](Vector2 uv) {
        return Color::Lerp({0.35f, 0.75f, 0.3f}, {0.15f, 0.5f, 0.18f}, uv.y);
      });
  const Color colours[] = {{0.95f, 0.25f, 0.3f}, {0.3f, 0.45f, 0.98f}, {1.0f, 0.75f, 0.15f}};
  const Vector2 centres[] = {{0.3f, 0.6f}, {0.52f, 0.7f}, {0.74f, 0.64f}};
  // Colours and centres are paired by index, so both arrays need an entry for each pass.
  for (int i = 0; i < 3; ++i) {
    Vector2 c = centres[i];
    Color col = colours[i];
    p.Fill([c](Vector2 q) { return Circle(q, c, 0.085f); }, [col](Vector2) { return col; });
    p.Fill([c](Vector2 q) { return Circle(q, {c.x - 0.03f, c.y - 0.03f}, 0.03f); }, Color{1, 1, 1, 0.8f});
  }
}

// Two bright kites with ribbon tails over a starry night, and a comet.
void PaintCometKites(ShapePainter& p) {
  p.Fill(
      [](Vector2 q) {
        return RoundBox(q, {0.5f, 0.5f}, {0.5f, 0.5f}, 0);
      },
      [](Vector2 uv) {
        return Color::Lerp({0.08f, 0.06f, 0.28f}, {0.35f, 0.12f, 0.45f}, uv.y);
      });
  for (int i = 0; i < 14; ++i) {
    // The steps wrap around and scatter the stars without a random source: i = 3 gives x 1.24,
    // which becomes 0.24, and y 0.76.
    Vector2 c{std::fmod(0.13f + i * 0.37f, 1.0f), std::fmod(0.07f + i * 0.23f, 0.9f)};
    p.Fill([c](Vector2 q) { return Circle(q, c, 0.008f + 0.004f * (static_cast<int>(c.x * 10) % 2)); },
           Color{1, 1, 0.9f, 0.9f});
  }
  p.Fill([](Vector2 q) { return Segment(q, {0.62f, 0.12f}, {0.92f, 0.02f}, 0.012f); }, Color{0.7f, 0.95f, 1.0f, 0.5f});
  p.Fill([](Vector2 q) { return Circle(q, {0.6f, 0.13f}, 0.025f); }, Color{0.85f, 1.0f, 1.0f});
  struct Kite {
    Vector2 c;
    float s;
    Color a, b;
  };
  for (Kite k : {Kite{{0.32f, 0.38f}, 0.17f, {1.0f, 0.35f, 0.4f}, {1.0f, 0.8f, 0.25f}},
                 Kite{{0.7f, 0.5f}, 0.13f, {0.3f, 0.85f, 1.0f}, {0.55f, 1.0f, 0.6f}}}) {
    std::vector<Vector2> diamond{
        {k.c.x, k.c.y - k.s}, {k.c.x + k.s * 0.7f, k.c.y}, {k.c.x, k.c.y + k.s * 1.3f}, {k.c.x - k.s * 0.7f, k.c.y}};
    p.Fill([diamond](Vector2 q) { return Polygon(q, diamond); },
           [k](Vector2 uv) { return Color::Lerp(k.a, k.b, Mathf::Clamp01((uv.x - k.c.x) * 4 + 0.5f)); });
    Vector2 tail{k.c.x, k.c.y + k.s * 1.3f};
    for (int j = 0; j < 4; ++j) {
      // The side flips with j, and each piece's end is the next one's start, so the four pieces
      // form one unbroken zigzag.
      Vector2 a{tail.x + 0.03f * (j % 2 ? 1 : -1), tail.y + 0.06f * j};
      Vector2 b{tail.x + 0.03f * (j % 2 ? -1 : 1), tail.y + 0.06f * (j + 1)};
      p.Fill([a, b](Vector2 q) { return Segment(q, a, b, 0.007f); }, k.b);
    }
  }
}

// Paper lanterns floating up from a dusky river under a big moon.
void PaintLanternLeap(ShapePainter& p) {
  p.Fill(
      [](Vector2 q) {
        return RoundBox(q, {0.5f, 0.5f}, {0.5f, 0.5f}, 0);
      },
      [](Vector2 uv) {
        return Color::Lerp({0.25f, 0.12f, 0.35f}, {0.98f, 0.55f, 0.3f}, uv.y);
      });
  p.Fill([](Vector2 q) { return Circle(q, {0.7f, 0.28f}, 0.14f); }, Color{1.0f, 0.95f, 0.8f});
  p.Fill(
      [](Vector2 q) {
        // Runs from y 0.82 to 1.02, past the lower edge, so no strip of sky shows under the water.
        return RoundBox(q, {0.5f, 0.92f}, {0.5f, 0.1f}, 0);
      },
      [](Vector2 uv) {
        return Color::Lerp({0.2f, 0.25f, 0.5f}, {0.1f, 0.12f, 0.3f}, uv.y);
      });
  const Vector2 spots[] = {{0.22f, 0.55f}, {0.45f, 0.42f}, {0.6f, 0.66f}, {0.82f, 0.5f}, {0.34f, 0.75f}};
  for (int i = 0; i < 5; ++i) {
    Vector2 c = spots[i];
    float s = 0.045f + 0.012f * (i % 3);
    p.Fill([c, s](Vector2 q) { return Circle(q, c, s * 2.2f); }, Color{1.0f, 0.75f, 0.3f, 0.25f});
    p.Fill(
        [c, s](Vector2 q) {
          return RoundBox(q, c, {s * 0.8f, s}, s * 0.5f);
        },
        [](Vector2 uv) {
          // uv spans the whole picture, not the lantern, so lanterns lower down come out redder.
          return Color::Lerp({1.0f, 0.85f, 0.4f}, {0.95f, 0.35f, 0.15f}, uv.y);
        });
  }
}
}  // namespace

std::shared_ptr<Texture> PromoCover(PromoGame game, float size) {
  // The key holds the enumerator's number. Reordering PromoGame would make a kept cover answer for
  // another game unless kArtVersion is raised.
  return Cached(Key("promo", {static_cast<float>(game), size}), [game, size] {
    const int px = Pixels(size);
    ShapePainter p(px, px, Color{1, 1, 1});
    switch (game) {
      case PromoGame::MarbleMeadow:
        PaintMarbleMeadow(p);
        break;
      case PromoGame::CometKites:
        PaintCometKites(p);
        break;
      case PromoGame::LanternLeap:
        PaintLanternLeap(p);
        break;
    }
    return p.Finish();
  });
}

}  // namespace UiArt
