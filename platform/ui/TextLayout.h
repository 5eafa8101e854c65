#pragma once
// Lays out and rasterises a string for a Text: rich-text runs, per-glyph font fallback,
// word wrap (Chinese and Japanese may break between any two characters), line spacing,
// and alignment of the lines inside their block. Everything is in screen pixels.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/RichText.h"

typedef struct _TTF_Font TTF_Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row 0 at the top, straight alpha
};

struct TextSettings {
  std::string font = FontLibrary::kDefaultFamily;
  TextStyle style;          // base colour, size in canvas units, bold, italic
  float pixelsPerUnit = 1;  // the canvas scale: canvas units to pixels
  bool richText = true;
  float lineSpacing = 1;
  float wrapWidth = 0;  // pixels; 0 or less keeps every line whole
  TextAnchor alignment = TextAnchor::UpperLeft;
};

class TextLayout {
 public:
  TextLayout(std::string_view text, const TextSettings& settings);

  float width() const { return width_; }
  float height() const { return height_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // Drops the lines that end below `maxHeight`, always keeping the first.
  void Truncate(float maxHeight);
  TextImage Rasterize() const;

 private:
  struct Glyph {
    char32_t codepoint;
    std::string utf8;
    SizedFont font;
    int style;  // TTF_STYLE_* bits
    Color color;
  };
  struct Piece {
    std::string text;
    SizedFont font;
    int style;
    Color color;
    int width;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int ascent = 0;
    float height = 0;
  };
  void AddLine(std::size_t begin, std::size_t end);
  int Measure(std::size_t begin, std::size_t end) const;

  TextSettings settings_;
  SizedFont baseFont_;
  std::vector<Glyph> glyphs_;
  std::vector<Line> lines_;
  float width_ = 0;
  float height_ = 0;
};
