/*
 * Draws a label by laying out its text, rasterising it to a texture and drawing that as one quad.
 * Draw collects what shapes the image into a CacheKey and rebuilds the texture just when the key
 * differs from the last one. The preferred sizes use the same Settings but build a fresh
 * TextLayout on each call.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"

TextSettings Text::Settings(float scale, float wrapWidth) const {
  TextSettings s;
  s.font = font;
  // Opacity is applied when drawing, so fading a label does not redraw it.
  s.style.color = {color.r, color.g, color.b, 1};
  s.style.size = fontSize;
  s.style.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  s.style.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  s.pixelsPerUnit = scale;
  s.richText = supportRichText;
  s.lineSpacing = lineSpacing;
  s.wrapWidth = wrapWidth;
  s.alignment = alignment;
  return s;
}

float Text::CanvasScale() const {
  const Canvas* canvas = RectTransform::CanvasOf(transform());
  return canvas ? canvas->scaleFactor() : 1.0f;
}

float Text::preferredWidth() const {
  float scale = CanvasScale();
  // A wrap width of 0 means no wrapping. The layout works in pixels, so dividing by the scale
  // gives canvas units: 150 pixels at scale 1.5 are 100.
  return TextLayout(text, Settings(scale, 0)).width() / scale;
}

float Text::preferredHeight() const {
  float scale = CanvasScale();
  float wrap = 0;
  if (horizontalOverflow == HorizontalWrapMode::Wrap) {
    const auto* rect = GetComponent<RectTransform>();
    wrap = rect ? rect->ScreenRect().width : 0;
  }
  return TextLayout(text, Settings(scale, wrap)).height() / scale;
}

TextLayout Text::Layout(const Rect& r, float scale) const {
  // A box of no width still has to wrap, and 0 would turn wrapping off, hence at least 1 pixel.
  TextLayout layout(text,
                    Settings(scale, horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(r.width, 1.0f) : 0));
  if (verticalOverflow == VerticalWrapMode::Truncate) layout.Truncate(r.height);
  return layout;
}

void Text::Draw(const UIElement& element) {
  const Rect& r = element.screenRect;
  // The box already shrinks with a scaled parent; the glyphs must shrink with it.
  float scale = element.canvas->scaleFactor() * RectTransform::PlacementOf(transform()).scale.y;
  // Box sizes that do not affect the layout go in as 0, so resizing an overflowing label keeps its
  // texture.
  CacheKey key{text,
               font,
               fontSize,
               fontStyle,
               alignment,
               horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : 0,
               verticalOverflow == VerticalWrapMode::Truncate ? r.height : 0,
               lineSpacing,
               scale,
               supportRichText,
               color.r,
               color.g,
               color.b};
  if (!(key == cached_)) {
    cached_ = key;
    TextImage image = Layout(r, scale).Rasterize();
    texture_ = image.width > 0 ? Texture::FromRGBA(image.width, image.height, image.rgba.data()) : nullptr;
    textureWidth_ = image.width;
    textureHeight_ = image.height;
  }
  if (!texture_) return;
  // The anchor value counts along rows of three: 4 gives column 1 and row 1, so a 40 pixel image
  // in a 100 pixel box starts 30 in.
  int column = static_cast<int>(alignment) % 3;
  int row = static_cast<int>(alignment) / 3;
  float w = static_cast<float>(textureWidth_);
  float h = static_cast<float>(textureHeight_);
  // Whole pixels keep the glyphs as sharp as they were rasterised.
  float x = std::round(r.x + (column == 0 ? 0 : column == 1 ? (r.width - w) / 2 : r.width - w));
  float y = std::round(r.y + (row == 0 ? 0 : row == 1 ? (r.height - h) / 2 : r.height - h));
  // The text colour is already in the texture, so the quad takes its colour from the tint and just
  // the opacity from DrawColor.
  Color c = DrawColor(element);
  Renderer2D::DrawQuad({x, y, w, h}, texture_.get(), {0, 0, 1, 1}, {tint().r, tint().g, tint().b, c.a});
}
