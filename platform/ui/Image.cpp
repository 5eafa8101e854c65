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

void Image::Draw(const UIElement& element) {
  Rect area, uv;
  VisibleArea(element.screenRect, area, uv);
  Color c = DrawColor(element);
  if (area.width <= 0 || area.height <= 0 || c.a <= 0) return;
  Renderer2D::DrawQuad({area.x, area.y, area.width, area.height}, sprite.get(), {uv.x, uv.y, uv.width, uv.height}, c);
}
