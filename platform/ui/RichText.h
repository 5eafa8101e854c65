#pragma once
// Splits UI text with rich-text tags into runs of one style. Recognised tags are
// <b>, <i>, <size=N> and <color=NAME|#RRGGBB|#RRGGBBAA>, each closed by its own end tag
// and nestable; anything else, including a tag with a bad value or an end tag with no
// open partner, stays in the text as typed. A tag left open lasts to the end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

struct TextStyle {
  Color color;
  bool bold = false;
  bool italic = false;
  int size = 0;  // font size in canvas units
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;  // UTF-8
  TextStyle style;
};

namespace RichText {
// Runs of `text` drawn over `base`; adjacent runs of the same style are merged.
std::vector<TextRun> Parse(std::string_view text, const TextStyle& base);
// A colour by name (red, yellow, green, ...) or as #RRGGBB / #RRGGBBAA.
std::optional<Color> ParseColor(std::string_view value);
}  // namespace RichText
