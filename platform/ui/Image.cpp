#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"

void Image::VisibleArea(const Rect& r, Rect& area, Rect& uv) const {
  area = r;
  uv = {0, 0, 1, 1};
  if (preserveAspect && sprite && sprite->shownWidth() > 0 && sprite->shownHeight() > 0 && r.width > 0 &&
      r.height > 0) {
    float aspect = static_cast<float>(sprite->shownWidth()) / static_cast<float>(sprite->shownHeight());
    if (r.width / r.height > aspect) {
      area.width = r.height * aspect;
      area.x = r.x + (r.width - area.width) / 2;
    } else {
      area.height = r.width / aspect;
      area.y = r.y + (r.height - area.height) / 2;
    }
  }
  if (type != Type::Filled) return;
  float f = fillAmount_;
  if (fillMethod == FillMethod::Horizontal) {
    bool fromRight = fillOrigin == FillOrigin::Right;
    float w = area.width * f;
    if (fromRight) {
      area.x += area.width - w;
      uv.x = 1 - f;
    }
    area.width = w;
    uv.width = f;
  } else {
    // Screen and sprite rows both run downwards, so the bottom is the far end.
    bool fromTop = fillOrigin == FillOrigin::Top;
    float h = area.height * f;
    if (!fromTop) {
      area.y += area.height - h;
      uv.y = 1 - f;
    }
    area.height = h;
    uv.height = f;
  }
}

namespace {
// One stretch of a sliced sprite along an axis: screen from..to shows texture from..to.
struct Piece {
  float from, to, u0, u1;
};

// The pieces of one axis of a picture `shown` pixels long drawn over `length` from `start`:
// one when the texture holds the axis whole, else the kept pixels at the larger picture's
// scale up to the centres of the innermost two, and the stretch between those centres.
int Pieces(float start, float length, int shown, int texture, int low, int high, Piece out[3]) {
  if (texture >= shown) {
    out[0] = {start, start + length, 0, 1};
    return 1;
  }
  const float k = length / static_cast<float>(shown), t = static_cast<float>(texture);
  const float from = start + (low - 0.5f) * k, to = start + length - (high - 0.5f) * k;
  out[0] = {start, from, 0, (low - 0.5f) / t};
  out[1] = {from, to, (low - 0.5f) / t, (low + 0.5f) / t};
  out[2] = {to, start + length, (low + 0.5f) / t, 1};
  return 3;
}

// Cuts the piece to lo..hi; false when nothing of it is left.
bool Clip(Piece& p, float lo, float hi) {
  const float a = std::max(p.from, lo), b = std::min(p.to, hi);
  if (b <= a) return false;
  const float perUnit = (p.u1 - p.u0) / (p.to - p.from);
  p = {a, b, p.u0 + (a - p.from) * perUnit, p.u0 + (b - p.from) * perUnit};
  return true;
}
}  // namespace

void Image::DrawSliced(const Rect& whole, const Rect& visible, Color tint) const {
  const TextureSlices& s = sprite->slices();
  Piece columns[3], rows[3];
  const int nc = Pieces(whole.x, whole.width, s.width, sprite->width(), s.left, s.right, columns);
  const int nr = Pieces(whole.y, whole.height, s.height, sprite->height(), s.top, s.bottom, rows);
  for (int r = 0; r < nr; ++r) {
    Piece row = rows[r];
    if (!Clip(row, visible.y, visible.y + visible.height)) continue;
    for (int c = 0; c < nc; ++c) {
      Piece col = columns[c];
      if (!Clip(col, visible.x, visible.x + visible.width)) continue;
      Renderer2D::DrawQuad({col.from, row.from, col.to - col.from, row.to - row.from}, sprite.get(),
                           {col.u0, row.u0, col.u1 - col.u0, row.u1 - row.u0}, tint);
    }
  }
}

void Image::Draw(const UIElement& element) {
  Rect area, uv;
  VisibleArea(element.screenRect, area, uv);
  Color c = DrawColor(element);
  if (area.width <= 0 || area.height <= 0 || c.a <= 0) return;
  if (sprite && sprite->slices().any() && sprite->width() > 0 && sprite->height() > 0) {
    // The whole picture's rectangle, of which the visible area is the uv part.
    const float w = area.width / uv.width, h = area.height / uv.height;
    DrawSliced({area.x - uv.x * w, area.y - uv.y * h, w, h}, area, c);
    return;
  }
  Renderer2D::DrawQuad({area.x, area.y, area.width, area.height}, sprite.get(), {uv.x, uv.y, uv.width, uv.height}, c);
}
