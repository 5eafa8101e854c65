#pragma once
// A label: UTF-8 text in a font found by family name ("Arial" by default), Chinese
// included, with <color=...>, <b>, <i> and <size=...> rich-text tags. Sizes are in canvas
// units and drawn at the canvas's scale, so text stays sharp on any screen. The drawn
// image is kept until the text, its settings or the layout size change.
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

class Texture;
struct Rect;

class Text : public Graphic {
 public:
  enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  std::string text;
  std::string font = FontLibrary::kDefaultFamily;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  bool supportRichText = true;

  // Size of the text on one line per hard break, in canvas units.
  float preferredWidth() const;
  // Height of the text wrapped to the current width, in canvas units.
  float preferredHeight() const;

  // The text laid out for a screen rectangle on a canvas of `scale` pixels per unit.
  TextLayout Layout(const Rect& screenRect, float scale) const;
  void Draw(const UIElement& element) override;

 private:
  struct CacheKey {
    std::string text, font;
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float wrapWidth = 0, maxHeight = 0, lineSpacing = 0, scale = 0;
    bool richText = false;
    float r = 0, g = 0, b = 0;
    bool operator==(const CacheKey&) const = default;
  };
  TextSettings Settings(float scale, float wrapWidth) const;
  float CanvasScale() const;

  CacheKey cached_;
  std::shared_ptr<Texture> texture_;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
};
