#include "platform/ui/Image.h"

#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"

void Image::VisibleArea(const Rect& r, Rect& area, Rect& uv) const {
  area = r;
  uv = {0, 0, 1, 1};
  if (preserveAspect && sprite && sprite->width() > 0 && sprite->height() > 0 && r.width > 0 && r.height > 0) {
    float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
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

void Image::DrawSliced(const Rect& r, float scale, Color color) const {
  float tw = static_cast<float>(sprite->width()), th = static_cast<float>(sprite->height());
  // Screen sizes of the borders, shrunk together when the rectangle is smaller than them.
  float left = spriteBorder.left * scale, right = spriteBorder.right * scale;
  float top = spriteBorder.top * scale, bottom = spriteBorder.bottom * scale;
  if (left + right > r.width) {
    float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (top + bottom > r.height) {
    float k = r.height / (top + bottom);
    top *= k;
    bottom *= k;
  }
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const float ys[4] = {r.y, r.y + top, r.y + r.height - bottom, r.y + r.height};
  const float us[4] = {0, spriteBorder.left / tw, 1 - spriteBorder.right / tw, 1};
  const float vs[4] = {0, spriteBorder.top / th, 1 - spriteBorder.bottom / th, 1};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
      if (w <= 0 || h <= 0) continue;
      Renderer2D::DrawQuad({xs[col], ys[row], w, h}, sprite.get(),
                           {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, color);
    }
  }
}

void Image::Draw(const UIElement& element) {
  Rect area, uv;
  VisibleArea(element.screenRect, area, uv);
  Color c = DrawColor(element);
  if (area.width <= 0 || area.height <= 0 || c.a <= 0) return;
  if (type == Type::Sliced && sprite && sprite->width() > 0 && sprite->height() > 0) {
    DrawSliced(area, element.canvas->scaleFactor(), c);
    return;
  }
  Renderer2D::DrawQuad({area.x, area.y, area.width, area.height}, sprite.get(), {uv.x, uv.y, uv.width, uv.height}, c);
}
