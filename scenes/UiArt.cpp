#include "scenes/UiArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/PictureCache.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Texture.h"

namespace UiArt {
namespace {

constexpr float kPi = 3.14159265f;

// Shapes are signed distances in unit space (the picture is 0..1 across, y down):
// negative inside. Coverage turns them into soft-edged alpha at the picture's size.
using Field = std::function<float(Vector2)>;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

float Circle(Vector2 p, Vector2 c, float r) { return Length(p - c) - r; }

float RoundBox(Vector2 p, Vector2 c, Vector2 half, float r) {
  Vector2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
  Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  Vector2 pa = p - a, ba = b - a;
  float h = Mathf::Clamp01(Dot(pa, ba) / Dot(ba, ba));
  return Length(pa - ba * h) - halfWidth;
}

// Any simple polygon.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
  float d = Dot(p - v[0], p - v[0]);
  float s = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vector2 e = v[j] - v[i], w = p - v[i];
    Vector2 b = w - e * Mathf::Clamp01(Dot(w, e) / Dot(e, e));
    d = std::min(d, Dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// A ring of radius r, only where the direction from c lies within `spread` radians of
// `angle` (0 = right, positive = down), with round ends.
float Arc(Vector2 p, Vector2 c, float r, float halfWidth, float angle, float spread) {
  Vector2 d = p - c;
  float a = std::atan2(d.y, d.x) - angle;
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  if (std::fabs(a) <= spread) return std::fabs(Length(d) - r) - halfWidth;
  float end = angle + (a > 0 ? spread : -spread);
  return Circle(p, c + Vector2{std::cos(end), std::sin(end)} * r, halfWidth);
}

float Union(float a, float b) { return std::min(a, b); }
float Subtract(float a, float b) { return std::max(a, -b); }

// Pixel centres along one axis of a picture `full` pixels long: every one, or only the
// outer `kept` on each side (the layout TextureSlices describes).
std::vector<float> Centres(int full, int kept) {
  std::vector<float> at;
  for (int i = 0; i < full; ++i) {
    if (kept == 0 || i < kept || i >= full - kept) at.push_back(i + 0.5f);
  }
  return at;
}

class Painter {
 public:
  Painter(int width, int height, Color base) : Painter(width, height, 0, 0, base) {}
  // A width x height picture of which only the outer `keptX` columns and `keptY` rows on
  // each side are painted (0: all).
  Painter(int width, int height, int keptX, int keptY, Color base)
      : width_(std::max(width, 1)),
        height_(std::max(height, 1)),
        xs_(Centres(width_, keptX)),
        ys_(Centres(height_, keptY)),
        image_(static_cast<int>(xs_.size()), static_cast<int>(ys_.size()), Color{base.r, base.g, base.b, 0}) {}

  // Paints the shape with a colour that may vary over the picture (unit coordinates).
  void Fill(const Field& shape, const std::function<Color(Vector2)>& colour) {
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    float size = std::min(w, h);
    for (int y = 0; y < image_.height(); ++y) {
      for (int x = 0; x < image_.width(); ++x) {
        const float cx = xs_[static_cast<std::size_t>(x)], cy = ys_[static_cast<std::size_t>(y)];
        float coverage = Mathf::Clamp01(0.5f - shape({cx / size, cy / size}) * size);
        if (coverage <= 0) continue;
        Color c = colour({cx / w, cy / h});
        c.a *= coverage;
        image_.Blend(x, y, c);
      }
    }
  }
  void Fill(const Field& shape, Color colour) {
    Fill(shape, [colour](Vector2) { return colour; });
  }
  // Unit-space width and height (the shorter side is 1).
  Vector2 Extent() const {
    float size = static_cast<float>(std::min(width_, height_));
    return {width_ / size, height_ / size};
  }
  PixelImage Finish() { return std::move(image_); }

 private:
  int width_;
  int height_;
  std::vector<float> xs_;
  std::vector<float> ys_;
  PixelImage image_;
};

int Pixels(float units) { return std::max(1, static_cast<int>(std::lround(units * kPixelsPerUnit))); }

std::string Key(const char* kind, std::initializer_list<float> values) {
  std::ostringstream s;
  s << kind;
  for (float v : values) s << ':' << v;
  return s.str();
}

// Raise whenever a picture below changes: the cache folder then paints them afresh.
constexpr std::uint32_t kArtVersion = 2;

std::shared_ptr<Texture> Cached(const std::string& key, std::function<PixelImage()> paint,
                                TextureOptions options = {}) {
  return PictureCache::Get("ui:" + key, kArtVersion, std::move(paint), options);
}

std::string LookKey(const char* kind, float w, float h, const PanelLook& l) {
  return Key(kind, {w, h, l.top.r, l.top.g, l.top.b, l.top.a, l.bottom.r, l.bottom.g, l.bottom.b, l.bottom.a,
                    l.border.r, l.border.g, l.border.b, l.border.a, l.borderWidth, l.radius, l.gloss ? 1.0f : 0.0f});
}

// Fills a rounded shape given as a field, with the look's gradient, border and sheen.
PixelImage PaintLook(int pw, int ph, float unitsPerPixelSide, const PanelLook& look, const Field& outline,
                     int keptX = 0, int keptY = 0) {
  Painter p(pw, ph, keptX, keptY, look.top);
  p.Fill(outline, [&](Vector2 uv) { return Color::Lerp(look.top, look.bottom, uv.y); });
  float border = look.borderWidth * kPixelsPerUnit / unitsPerPixelSide;
  if (border > 0) {
    p.Fill([&](Vector2 q) { return std::max(outline(q), -(outline(q) + border)); }, look.border);
  }
  if (look.gloss) {
    p.Fill([&](Vector2 q) { return std::max(outline(q) + border, q.y - p.Extent().y * 0.48f); },
           [](Vector2 uv) {
             return Color{1, 1, 1, 0.22f * (1 - uv.y * 1.8f)};
           });
  }
  return p.Finish();
}

}  // namespace

std::shared_ptr<Texture> Panel(float width, float height, const PanelLook& look) {
  const int pw = Pixels(width), ph = Pixels(height);
  const float side = static_cast<float>(std::min(pw, ph));
  const float radius = std::min(look.radius * kPixelsPerUnit / side, 0.5f);
  // Columns further than the corner and the border (and a pixel of soft edge) from the
  // sides are all alike, and rows so far from the top and bottom change evenly down the
  // gradient; the sheen's edge does not, so a glossy panel keeps every row. A panel long
  // enough is painted with only its outer pixels on each side (see TextureSlices).
  const int kept = static_cast<int>(std::ceil(radius * side + look.borderWidth * kPixelsPerUnit)) + 3;
  auto keptOf = [kept](int full) { return full > 2 * kept + 2 ? kept : 0; };
  const int keptX = keptOf(pw), keptY = look.gloss ? 0 : keptOf(ph);
  TextureOptions options;
  if (keptX > 0 || keptY > 0) options.slices = {pw, ph, keptX, keptX, keptY, keptY};
  return Cached(
      LookKey("panel", width, height, look),
      [pw, ph, side, radius, look, keptX, keptY] {
        Vector2 ext{pw / side, ph / side};
        Field outline = [ext, radius](Vector2 q) { return RoundBox(q, ext * 0.5f, ext * 0.5f, radius); };
        return PaintLook(pw, ph, side, look, outline, keptX, keptY);
      },
      options);
}

std::shared_ptr<Texture> Badge(float diameter, const PanelLook& look) {
  return Cached(LookKey("badge", diameter, diameter, look), [diameter, look] {
    int px = Pixels(diameter);
    Field outline = [](Vector2 q) { return Circle(q, {0.5f, 0.5f}, 0.5f); };
    return PaintLook(px, px, static_cast<float>(px), look, outline);
  });
}

std::shared_ptr<Texture> Backdrop() {
  return Cached("backdrop", [] {
    const int w = 540, h = 960;
    PixelImage image(w, h);
    const Color top{0.05f, 0.06f, 0.18f}, bottom{0.20f, 0.07f, 0.30f}, glow{0.98f, 0.55f, 0.25f};
    std::uint32_t seed = 0x2545F491u;
    auto next = [&seed] {
      seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
      return (seed & 0xFFFFFF) / static_cast<float>(0x1000000);
    };
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        float v = static_cast<float>(y) / h;
        Color c = Color::Lerp(top, bottom, v);
        float dx = (x - w * 0.5f) / w, dy = (y - h * 0.28f) / w;
        float g = std::exp(-(dx * dx + dy * dy) * 7.0f) * 0.28f;
        c = Color::Lerp(c, glow, g);
        // Faint diagonal light bands, like a stage behind the arena.
        float band = 0.5f + 0.5f * std::sin((x + y * 0.6f) * 0.035f);
        c = Color::Lerp(c, Color{0.35f, 0.25f, 0.6f}, band * 0.05f);
        image.Set(x, y, c);
      }
    }
    for (int i = 0; i < 140; ++i) {
      float sx = next() * w, sy = next() * h * 0.75f, r = 0.6f + next() * 1.4f, bright = 0.25f + next() * 0.6f;
      for (int y = static_cast<int>(sy - r - 1); y <= static_cast<int>(sy + r + 1); ++y) {
        for (int x = static_cast<int>(sx - r - 1); x <= static_cast<int>(sx + r + 1); ++x) {
          if (x < 0 || y < 0 || x >= w || y >= h) continue;
          float d = std::hypot(x + 0.5f - sx, y + 0.5f - sy);
          float a = Mathf::Clamp01(r + 0.5f - d) * bright;
          if (a > 0) image.Blend(x, y, {1, 0.95f, 0.85f, a});
        }
      }
    }
    return image;
  });
}

namespace {
// The emblem's top with its motion arcs and shadow, over whatever the painter holds.
void PaintEmblem(Painter& p) {
  const Color cyan{0.55f, 0.9f, 1.0f, 0.75f};
  // Motion arcs behind the top.
  p.Fill([](Vector2 q) { return Arc(q, {0.5f, 0.5f}, 0.44f, 0.014f, kPi * 0.85f, 0.42f); }, cyan);
  p.Fill([](Vector2 q) { return Arc(q, {0.5f, 0.5f}, 0.44f, 0.014f, kPi * 0.15f, 0.42f); }, cyan);
  p.Fill(
      [](Vector2 q) {
        return Arc(q, {0.5f, 0.52f}, 0.36f, 0.010f, kPi * 0.5f, 0.5f);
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
        return RoundBox(q, {0.5f, 0.2f}, {0.045f, 0.11f}, 0.03f);
      },
      [](Vector2 uv) {
        return Color::Lerp({0.95f, 0.95f, 1.0f}, {0.55f, 0.6f, 0.75f}, std::fabs(uv.x - 0.5f) * 18);
      });
  // Body: a wide rim above a cone down to the tip, banded so it reads as spinning.
  Field body = [](Vector2 q) {
    float rim = Length(Vector2{(q.x - 0.5f) / 0.37f, (q.y - 0.38f) / 0.1f}) - 1.0f;
    float cone = Polygon(q, {{0.13f, 0.39f}, {0.87f, 0.39f}, {0.53f, 0.85f}, {0.47f, 0.85f}});
    return Union(rim * 0.1f, cone);
  };
  p.Fill(body, [](Vector2 uv) {
    float bands = 0.5f + 0.5f * std::sin((uv.x - 0.5f) * 34.0f / (1.1f - uv.y) + uv.y * 6.0f);
    Color c = Color::Lerp({0.95f, 0.22f, 0.25f}, {1.0f, 0.72f, 0.18f}, bands);
    float shade = std::fabs(uv.x - 0.5f) * 2.2f;
    return Color::Lerp(c, {0.35f, 0.05f, 0.15f}, shade * shade * 0.8f);
  });
  // Top face of the rim, lit.
  p.Fill(
      [](Vector2 q) {
        return (Length(Vector2{(q.x - 0.5f) / 0.33f, (q.y - 0.365f) / 0.075f}) - 1.0f) * 0.075f;
      },
      [](Vector2 uv) {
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

std::shared_ptr<Texture> TopEmblem() {
  return Cached("emblem", [] {
    const int px = Pixels(512);
    Painter p(px, px, Color{1, 0.6f, 0.2f});
    PaintEmblem(p);
    return p.Finish();
  });
}

PixelImage AppIcon(int pixels) {
  Painter p(pixels, pixels, Color{0.1f, 0.12f, 0.3f});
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
    Painter p(px, px, Color{1, 0.8f, 0.2f});
    p.Fill([](Vector2 q) { return Circle(q, {0.5f, 0.5f}, 0.47f); }, Color{0.78f, 0.45f, 0.05f});
    p.Fill(
        [](Vector2 q) {
          return Circle(q, {0.5f, 0.48f}, 0.42f);
        },
        [](Vector2 uv) {
          return Color::Lerp({1.0f, 0.9f, 0.35f}, {0.98f, 0.62f, 0.1f}, uv.y);
        });
    p.Fill(
        [](Vector2 q) {
          return std::fabs(Circle(q, {0.5f, 0.48f}, 0.32f)) - 0.018f;
        },
        Color{0.85f, 0.5f, 0.05f, 0.9f});
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
      float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 0.11f : 0.24f;
      star.push_back({0.5f + std::cos(a) * r, 0.49f + std::sin(a) * r});
    }
    p.Fill([star](Vector2 q) { return Polygon(q, star); }, Color{1.0f, 0.97f, 0.75f});
    return p.Finish();
  });
}

namespace {
// Rolling hills under a morning sky, with three glossy marbles racing down.
void PaintMarbleMeadow(Painter& p) {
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
  for (int i = 0; i < 3; ++i) {
    Vector2 c = centres[i];
    Color col = colours[i];
    p.Fill([c](Vector2 q) { return Circle(q, c, 0.085f); }, [col](Vector2) { return col; });
    p.Fill([c](Vector2 q) { return Circle(q, {c.x - 0.03f, c.y - 0.03f}, 0.03f); }, Color{1, 1, 1, 0.8f});
  }
}

// Two bright kites with ribbon tails over a starry night, and a comet.
void PaintCometKites(Painter& p) {
  p.Fill(
      [](Vector2 q) {
        return RoundBox(q, {0.5f, 0.5f}, {0.5f, 0.5f}, 0);
      },
      [](Vector2 uv) {
        return Color::Lerp({0.08f, 0.06f, 0.28f}, {0.35f, 0.12f, 0.45f}, uv.y);
      });
  for (int i = 0; i < 14; ++i) {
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
      Vector2 a{tail.x + 0.03f * (j % 2 ? 1 : -1), tail.y + 0.06f * j};
      Vector2 b{tail.x + 0.03f * (j % 2 ? -1 : 1), tail.y + 0.06f * (j + 1)};
      p.Fill([a, b](Vector2 q) { return Segment(q, a, b, 0.007f); }, k.b);
    }
  }
}

// Paper lanterns floating up from a dusky river under a big moon.
void PaintLanternLeap(Painter& p) {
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
          return Color::Lerp({1.0f, 0.85f, 0.4f}, {0.95f, 0.35f, 0.15f}, uv.y);
        });
  }
}
}  // namespace

std::shared_ptr<Texture> PromoCover(PromoGame game, float size) {
  return Cached(Key("promo", {static_cast<float>(game), size}), [game, size] {
    const int px = Pixels(size);
    Painter p(px, px, Color{1, 1, 1});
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

std::shared_ptr<Texture> IconSprite(Icon icon, float size) {
  return Cached(Key("icon", {static_cast<float>(icon), size}), [icon, size] {
    const int px = Pixels(size);
    Painter p(px, px, Color::white());
    const Color white = Color::white();
    const Vector2 c{0.5f, 0.5f};
    switch (icon) {
      case Icon::Gear:
        p.Fill(
            [c](Vector2 q) {
              float d = Circle(q, c, 0.29f);
              for (int k = 0; k < 8; ++k) {
                float a = k * kPi / 4, ca = std::cos(a), sa = std::sin(a);
                Vector2 r{(q.x - c.x) * ca + (q.y - c.y) * sa, -(q.x - c.x) * sa + (q.y - c.y) * ca};
                d = Union(d, RoundBox(r, {0.34f, 0}, {0.08f, 0.075f}, 0.025f));
              }
              return Subtract(d, Circle(q, c, 0.12f));
            },
            white);
        break;
      case Icon::VibrateOn:
      case Icon::VibrateOff: {
        bool on = icon == Icon::VibrateOn;
        Field phone = [c](Vector2 q) {
          return Subtract(RoundBox(q, c, {0.15f, 0.27f}, 0.05f), RoundBox(q, {0.5f, 0.48f}, {0.1f, 0.19f}, 0.015f));
        };
        if (on) {
          p.Fill(phone, white);
          for (float r : {0.26f, 0.36f}) {
            p.Fill([c, r](Vector2 q) { return Arc(q, c, r, 0.025f, 0, 0.45f); }, white);
            p.Fill([c, r](Vector2 q) { return Arc(q, c, r, 0.025f, kPi, 0.45f); }, white);
          }
        } else {
          Field slash = [](Vector2 q) { return Segment(q, {0.2f, 0.18f}, {0.8f, 0.82f}, 0.04f); };
          p.Fill([=](Vector2 q) { return Subtract(phone(q), slash(q) - 0.04f); }, Color{1, 1, 1, 0.75f});
          p.Fill(slash, white);
        }
        break;
      }
      case Icon::Shield:
        p.Fill(
            [](Vector2 q) {
              float d = Polygon(
                  q, {{0.5f, 0.12f}, {0.8f, 0.24f}, {0.78f, 0.52f}, {0.5f, 0.88f}, {0.22f, 0.52f}, {0.2f, 0.24f}});
              float tick = Union(Segment(q, {0.36f, 0.5f}, {0.46f, 0.6f}, 0.045f),
                                 Segment(q, {0.46f, 0.6f}, {0.65f, 0.38f}, 0.045f));
              return Subtract(d - 0.02f, tick);
            },
            white);
        break;
      case Icon::Reset:
        p.Fill(
            [c](Vector2 q) {
              float ring = Arc(q, c, 0.27f, 0.055f, kPi * 0.2f, kPi * 0.78f);
              float head = Polygon(q, {{0.63f, 0.12f}, {0.86f, 0.3f}, {0.6f, 0.42f}});
              return Union(ring, head);
            },
            white);
        break;
      case Icon::Play:
        p.Fill([](Vector2 q) { return Polygon(q, {{0.32f, 0.2f}, {0.8f, 0.5f}, {0.32f, 0.8f}}) - 0.03f; }, white);
        break;
      case Icon::Close:
        p.Fill(
            [](Vector2 q) {
              return Union(Segment(q, {0.26f, 0.26f}, {0.74f, 0.74f}, 0.065f),
                           Segment(q, {0.74f, 0.26f}, {0.26f, 0.74f}, 0.065f));
            },
            white);
        break;
      case Icon::Video:
        p.Fill(
            [](Vector2 q) {
              float body = RoundBox(q, {0.42f, 0.5f}, {0.3f, 0.22f}, 0.06f);
              float lens = Polygon(q, {{0.74f, 0.44f}, {0.92f, 0.3f}, {0.92f, 0.7f}, {0.74f, 0.56f}});
              float play = Polygon(q, {{0.34f, 0.38f}, {0.54f, 0.5f}, {0.34f, 0.62f}});
              return Subtract(Union(body, lens), play);
            },
            white);
        break;
      case Icon::Music:
        p.Fill(
            [](Vector2 q) {
              float heads = Union(Length(Vector2{(q.x - 0.3f) / 1.25f, q.y - 0.72f}) - 0.1f,
                                  Length(Vector2{(q.x - 0.7f) / 1.25f, q.y - 0.64f}) - 0.1f);
              float stems = Union(Segment(q, {0.41f, 0.72f}, {0.41f, 0.22f}, 0.035f),
                                  Segment(q, {0.81f, 0.64f}, {0.81f, 0.14f}, 0.035f));
              float beam = Polygon(q, {{0.38f, 0.2f}, {0.84f, 0.1f}, {0.84f, 0.24f}, {0.38f, 0.34f}});
              return Union(Union(heads, stems), beam);
            },
            white);
        break;
      case Icon::Speaker:
        p.Fill(
            [](Vector2 q) {
              float box = RoundBox(q, {0.24f, 0.5f}, {0.09f, 0.12f}, 0.02f);
              float cone = Polygon(q, {{0.3f, 0.38f}, {0.54f, 0.18f}, {0.54f, 0.82f}, {0.3f, 0.62f}});
              float waves =
                  Union(Arc(q, {0.54f, 0.5f}, 0.16f, 0.03f, 0, 0.7f), Arc(q, {0.54f, 0.5f}, 0.3f, 0.03f, 0, 0.7f));
              return Union(Union(box, cone), waves);
            },
            white);
        break;
      case Icon::Door:
        p.Fill(
            [](Vector2 q) {
              float frame = Subtract(RoundBox(q, {0.38f, 0.5f}, {0.22f, 0.34f}, 0.04f),
                                     RoundBox(q, {0.38f, 0.5f}, {0.15f, 0.27f}, 0.01f));
              float gap = RoundBox(q, {0.6f, 0.5f}, {0.06f, 0.13f}, 0.0f);
              float arrow = Union(Segment(q, {0.42f, 0.5f}, {0.8f, 0.5f}, 0.045f),
                                  Polygon(q, {{0.76f, 0.34f}, {0.94f, 0.5f}, {0.76f, 0.66f}}));
              return Union(Subtract(frame, gap), arrow);
            },
            white);
        break;
      case Icon::Store:
        // A shopping bag with two handles.
        p.Fill(
            [](Vector2 q) {
              float bag = Polygon(q, {{0.2f, 0.36f}, {0.8f, 0.36f}, {0.84f, 0.86f}, {0.16f, 0.86f}});
              float handles = Union(Arc(q, {0.38f, 0.36f}, 0.1f, 0.03f, -kPi / 2, kPi / 2),
                                    Arc(q, {0.62f, 0.36f}, 0.1f, 0.03f, -kPi / 2, kPi / 2));
              return Union(Subtract(bag - 0.02f, Circle(q, {0.5f, 0.6f}, 0.07f)), handles);
            },
            white);
        break;
      case Icon::Bullets:
        // Three paint balls flying right, each with a tapering trail.
        p.Fill(
            [](Vector2 q) {
              float d = 1;
              for (float y : {0.28f, 0.5f, 0.72f}) {
                float head = Circle(q, {0.7f, y}, 0.1f);
                float trail =
                    Polygon(q, {{0.16f, y - 0.015f}, {0.66f, y - 0.07f}, {0.66f, y + 0.07f}, {0.16f, y + 0.015f}});
                d = Union(d, Union(head, trail));
              }
              return d;
            },
            white);
        break;
      case Icon::Clock:
        p.Fill(
            [c](Vector2 q) {
              float face = std::fabs(Circle(q, c, 0.3f)) - 0.05f;
              float hands = Union(Segment(q, c, {0.5f, 0.3f}, 0.04f), Segment(q, c, {0.65f, 0.58f}, 0.04f));
              float knob = RoundBox(q, {0.5f, 0.12f}, {0.08f, 0.04f}, 0.02f);
              return Union(Union(face, hands), knob);
            },
            white);
        break;
      case Icon::Gem:
        p.Fill(
            [](Vector2 q) {
              float gem = Polygon(q, {{0.3f, 0.22f}, {0.7f, 0.22f}, {0.86f, 0.4f}, {0.5f, 0.84f}, {0.14f, 0.4f}});
              float facets = Union(Segment(q, {0.16f, 0.4f}, {0.84f, 0.4f}, 0.018f),
                                   Union(Segment(q, {0.4f, 0.4f}, {0.5f, 0.8f}, 0.018f),
                                         Segment(q, {0.6f, 0.4f}, {0.5f, 0.8f}, 0.018f)));
              return Subtract(gem, facets);
            },
            white);
        break;
      case Icon::Lock:
        p.Fill(
            [](Vector2 q) {
              float body =
                  Subtract(RoundBox(q, {0.5f, 0.64f}, {0.25f, 0.2f}, 0.05f),
                           Union(Circle(q, {0.5f, 0.6f}, 0.05f), RoundBox(q, {0.5f, 0.7f}, {0.02f, 0.08f}, 0.01f)));
              float shackle = Arc(q, {0.5f, 0.42f}, 0.15f, 0.045f, -kPi / 2, kPi / 2);
              float legs = Union(Segment(q, {0.35f, 0.42f}, {0.35f, 0.48f}, 0.045f),
                                 Segment(q, {0.65f, 0.42f}, {0.65f, 0.48f}, 0.045f));
              return Union(body, Union(shackle, legs));
            },
            white);
        break;
      case Icon::Pause:
        p.Fill(
            [](Vector2 q) {
              return Union(RoundBox(q, {0.36f, 0.5f}, {0.08f, 0.26f}, 0.03f),
                           RoundBox(q, {0.64f, 0.5f}, {0.08f, 0.26f}, 0.03f));
            },
            white);
        break;
      case Icon::Pocket:
        // A top tipping over the rim of a hole.
        p.Fill(
            [](Vector2 q) {
              float hole = std::fabs(Length(Vector2{(q.x - 0.5f) / 1.9f, q.y - 0.74f}) - 0.09f) - 0.025f;
              float top = Polygon(q, {{0.34f, 0.24f}, {0.7f, 0.34f}, {0.5f, 0.64f}});
              float stem = Segment(q, {0.53f, 0.26f}, {0.58f, 0.12f}, 0.035f);
              return Union(hole, Union(top - 0.02f, stem));
            },
            white);
        break;
      case Icon::Ball:
        // A ball rolling off an edge, with speed lines.
        p.Fill(
            [](Vector2 q) {
              float ball =
                  Subtract(Circle(q, {0.58f, 0.42f}, 0.2f), Arc(q, {0.58f, 0.42f}, 0.12f, 0.025f, kPi * 1.25f, 0.5f));
              float edge = Segment(q, {0.1f, 0.8f}, {0.56f, 0.8f}, 0.04f);
              float lines = Union(Segment(q, {0.14f, 0.34f}, {0.3f, 0.34f}, 0.025f),
                                  Segment(q, {0.1f, 0.48f}, {0.3f, 0.48f}, 0.025f));
              return Union(ball, Union(edge, lines));
            },
            white);
        break;
      case Icon::Edge:
        // A top dropping past the table's edge, with the way it went.
        p.Fill(
            [](Vector2 q) {
              float ledge = Union(Segment(q, {0.08f, 0.46f}, {0.44f, 0.46f}, 0.04f),
                                  Segment(q, {0.44f, 0.46f}, {0.44f, 0.9f}, 0.04f));
              float top = Polygon(q, {{0.56f, 0.2f}, {0.88f, 0.3f}, {0.66f, 0.54f}});
              float stem = Segment(q, {0.72f, 0.25f}, {0.8f, 0.1f}, 0.035f);
              float drop = Union(Segment(q, {0.68f, 0.62f}, {0.68f, 0.8f}, 0.035f),
                                 Polygon(q, {{0.58f, 0.76f}, {0.78f, 0.76f}, {0.68f, 0.92f}}));
              return Union(ledge, Union(Union(top - 0.02f, stem), drop));
            },
            white);
        break;
      case Icon::Star: {
        // Five points, the top one up (the picture's y runs down).
        std::vector<Vector2> star;
        for (int i = 0; i < 10; ++i) {
          float a = -kPi / 2 + static_cast<float>(i) * kPi / 5, r = i % 2 ? 0.19f : 0.44f;
          star.push_back({0.5f + std::cos(a) * r, 0.53f + std::sin(a) * r});
        }
        p.Fill([star](Vector2 q) { return Polygon(q, star); }, white);
        break;
      }
      case Icon::Drag:
        // A fingertip with a curved arrow: drag to steer.
        p.Fill(
            [](Vector2 q) {
              float tip = std::fabs(Circle(q, {0.36f, 0.64f}, 0.13f)) - 0.035f;
              float dot = Circle(q, {0.36f, 0.64f}, 0.06f);
              float path = Arc(q, {0.36f, 0.64f}, 0.34f, 0.035f, -kPi * 0.3f, kPi * 0.22f);
              float head = Polygon(q, {{0.7f, 0.18f}, {0.86f, 0.4f}, {0.6f, 0.38f}});
              return Union(Union(tip, dot), Union(path, head));
            },
            white);
        break;
      case Icon::Left:
      case Icon::Right: {
        float s = icon == Icon::Right ? 1.0f : -1.0f;
        p.Fill(
            [s](Vector2 q) {
              Vector2 m{0.5f + (q.x - 0.5f) * s, q.y};
              return Union(Segment(m, {0.36f, 0.22f}, {0.66f, 0.5f}, 0.075f),
                           Segment(m, {0.66f, 0.5f}, {0.36f, 0.78f}, 0.075f));
            },
            white);
        break;
      }
    }
    return p.Finish();
  });
}

}  // namespace UiArt
