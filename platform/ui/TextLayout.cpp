/*
 * Lays tagged text out in lines and paints them into an RGBA image. The constructor turns the runs
 * into one flat list of glyphs, each with its font, style bits and colour, then wraps by index
 * over that list; Measure gives the widths and AddLine turns a finished index range into pieces of
 * equal look. Truncate may then drop lines, and must do so before Rasterize, which sizes the image
 * from the width and height left. Glyphs share fonts, so the style is set again before each
 * measuring or drawing.
 */
#include "platform/ui/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/FontLibrary.h"

namespace {

// Decodes one UTF-8 sequence at s[i]; a malformed byte reads as empty and is skipped.
std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  // The leading bits give the number of bytes to follow; -1 marks a continuation byte or one that
  // can start nothing.
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) {
    // Just one byte is skipped, so decoding picks up again at the next valid start. Text cut off
    // after two bytes of a three-byte sequence yields two empties.
    ++i;
    return std::nullopt;
  }
  // The mask drops the length bits: for C3 A9, 0xc3 & 0x1f is 3, and (3 << 6) | 0x29 makes 0xe9.
  char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) {
      ++i;
      return std::nullopt;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3f);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Scripts written without spaces, where a line may break between any two characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) ||
         (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x3ffff);
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Chinese punctuation that may not begin a line: it stays with the character before it.
bool StaysWithThePrevious(char32_t c) {
  static constexpr std::u32string_view kMarks = U"。，、！？；：）」』》〉】〕…％";
  return kMarks.find(c) != std::u32string_view::npos;
}

int PixelSize(int canvasSize, float pixelsPerUnit) {
  // Rounds, so 14 units at 1.25 are 18 pixels, and stays at 1 or more however small the scale.
  return std::max(1, static_cast<int>(std::lround(canvasSize * pixelsPerUnit)));
}

int StyleBits(const TextStyle& s) { return (s.bold ? TTF_STYLE_BOLD : 0) | (s.italic ? TTF_STYLE_ITALIC : 0); }

// A break unit: a word (or one CJK character) and the blanks after it.
struct Unit {
  // Indexes into glyphs_: begin to end is measured against the wrap width, end to spaceEnd is
  // blanks that may hang over it.
  std::size_t begin, end, spaceEnd;
};

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextSettings& settings) : settings_(settings) {
  FontLibrary& fonts = FontLibrary::Get();
  const FontFamily& family = fonts.Resolve(settings.font);
  if (family.faces.empty()) return;
  baseFont_ = fonts.Open(family.faces.front(), PixelSize(settings.style.size, settings.pixelsPerUnit));

  std::vector<TextRun> runs = settings.richText ? RichText::Parse(text, settings.style)
                                                : std::vector<TextRun>{{std::string(text), settings.style}};
  for (const TextRun& run : runs) {
    int pixels = PixelSize(run.style.size, settings.pixelsPerUnit);
    for (std::size_t i = 0; i < run.text.size();) {
      std::size_t start = i;
      std::optional<char32_t> decoded = DecodeUtf8(run.text, i);
      char32_t cp = decoded.value_or(0xfffd);
      if (cp == '\r') continue;
      // A tab is drawn as one space but keeps its code point, so wrapping still treats it as a
      // blank. A malformed byte shows as the replacement character.
      std::string utf8 = cp == '\t' ? " " : decoded ? run.text.substr(start, i - start) : "\xef\xbf\xbd";
      SizedFont font = fonts.Open(family.faces[fonts.FaceFor(family, cp)], pixels);
      if (!font) continue;
      glyphs_.push_back({cp, std::move(utf8), font, StyleBits(run.style), run.style.color});
    }
  }

  // Greedy wrap over break units; a unit wider than the wrap width splits into characters.
  const bool wrap = settings.wrapWidth > 0;
  std::size_t lineBegin = 0;
  std::size_t lineEnd = 0;  // end of the last unit placed, its trailing blanks excluded
  std::size_t i = 0;
  while (i < glyphs_.size()) {
    if (glyphs_[i].codepoint == '\n') {
      AddLine(lineBegin, lineEnd);
      lineBegin = lineEnd = ++i;
      continue;
    }
    Unit u{i, i + 1, i + 1};
    if (IsSpace(glyphs_[i].codepoint)) {
      // Only a line's leading blanks start a unit; they are kept as typed.
      while (u.end < glyphs_.size() && IsSpace(glyphs_[u.end].codepoint)) ++u.end;
    } else if (!BreaksAnywhere(glyphs_[i].codepoint)) {
      while (u.end < glyphs_.size() && glyphs_[u.end].codepoint != '\n' && !IsSpace(glyphs_[u.end].codepoint) &&
             !BreaksAnywhere(glyphs_[u.end].codepoint)) {
        ++u.end;
      }
    }
    if (!IsSpace(glyphs_[i].codepoint)) {
      while (u.end < glyphs_.size() && StaysWithThePrevious(glyphs_[u.end].codepoint)) ++u.end;
    }
    // Peels off one character and leaves the rest for the next turn, until the rest fits. With
    // room for four equal letters, abcdefghij becomes abcd, ef, ghij.
    if (wrap && u.end > u.begin + 1 && Measure(u.begin, u.end) > settings.wrapWidth) u.end = u.begin + 1;
    u.spaceEnd = u.end;
    while (u.spaceEnd < glyphs_.size() && IsSpace(glyphs_[u.spaceEnd].codepoint)) ++u.spaceEnd;

    if (wrap && lineEnd > lineBegin && Measure(lineBegin, u.end) > settings.wrapWidth) {
      // The line closes at lineEnd and the next opens at u.begin, so the blanks between belong to
      // neither. The lineEnd test above keeps an over-wide first unit from leaving an empty line
      // before it.
      AddLine(lineBegin, lineEnd);
      lineBegin = u.begin;
    }
    lineEnd = u.end;
    i = u.spaceEnd;
  }
  // Text ending in a line break gets a last empty line here; empty text gets none.
  if (!glyphs_.empty()) AddLine(lineBegin, lineEnd);
}

int TextLayout::Measure(std::size_t begin, std::size_t end) const {
  int total = 0;
  std::size_t i = begin;
  while (i < end) {
    std::size_t j = i;
    std::string text;
    while (j < end && glyphs_[j].font == glyphs_[i].font && glyphs_[j].style == glyphs_[i].style)
      text += glyphs_[j++].utf8;
    int w = 0;
    TTF_Font* font = glyphs_[i].font.Use();
    TTF_SetFontStyle(font, glyphs_[i].style);
    if (TTF_SizeUTF8(font, text.c_str(), &w, nullptr) == 0) total += w;
    i = j;
  }
  return total;
}

void TextLayout::AddLine(std::size_t begin, std::size_t end) {
  Line line;
  if (TTF_Font* base = baseFont_.Use()) {
    // Starting from the base font gives a line without glyphs its normal height.
    line.ascent = TTF_FontAscent(base);
    line.height = static_cast<float>(TTF_FontLineSkip(base));
  }
  std::size_t i = begin;
  while (i < end) {
    Piece piece{"", glyphs_[i].font, glyphs_[i].style, glyphs_[i].color, 0};
    std::size_t j = i;
    while (j < end && glyphs_[j].font == piece.font && glyphs_[j].style == piece.style &&
           glyphs_[j].color == piece.color) {
      piece.text += glyphs_[j++].utf8;
    }
    TTF_Font* font = piece.font.Use();
    TTF_SetFontStyle(font, piece.style);
    TTF_SizeUTF8(font, piece.text.c_str(), &piece.width, nullptr);
    line.width += piece.width;
    line.ascent = std::max(line.ascent, TTF_FontAscent(font));
    line.height = std::max(line.height, static_cast<float>(TTF_FontLineSkip(font)));
    line.pieces.push_back(std::move(piece));
    i = j;
  }
  // Spacing scales the height but not the ascent, so the extra falls below the baseline.
  line.height *= settings_.lineSpacing;
  width_ = std::max(width_, static_cast<float>(line.width));
  height_ += line.height;
  lines_.push_back(std::move(line));
}

void TextLayout::Truncate(float maxHeight) {
  float h = 0;
  // The first line stays even if it is too tall, and half a pixel of slack absorbs rounding: of
  // three 20 pixel lines, a 40 pixel box keeps two.
  std::size_t keep = 0;
  while (keep < lines_.size() && (keep == 0 || h + lines_[keep].height <= maxHeight + 0.5f)) h += lines_[keep++].height;
  lines_.resize(keep);
  height_ = h;
  width_ = 0;
  for (const Line& l : lines_) width_ = std::max(width_, static_cast<float>(l.width));
}

TextImage TextLayout::Rasterize() const {
  TextImage image;
  image.width = static_cast<int>(std::ceil(width_));
  image.height = static_cast<int>(std::ceil(height_));
  if (image.width <= 0 || image.height <= 0) return image;
  std::vector<float> acc(static_cast<std::size_t>(image.width) * image.height * 4, 0.0f);

  int column = static_cast<int>(settings_.alignment) % 3;
  float top = 0;
  for (const Line& line : lines_) {
    int x = column == 0 ? 0 : column == 1 ? (image.width - line.width) / 2 : image.width - line.width;
    int baseline = static_cast<int>(std::lround(top)) + line.ascent;
    for (const Piece& piece : line.pieces) {
      TTF_Font* font = piece.font.Use();
      TTF_SetFontStyle(font, piece.style);
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
      // Only the coverage is read: the top byte of each 32-bit pixel (SDL_ttf's own format).
      if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
      }
      if (surface) {
        // Pieces of different sizes share the baseline: with it at 20, a font of ascent 12 starts
        // at row 8.
        int oy = baseline - TTF_FontAscent(font);
        for (int sy = 0; sy < surface->h; ++sy) {
          int dy = oy + sy;
          // Tight line spacing can push glyph rows outside the image; those are cut.
          if (dy < 0 || dy >= image.height) continue;
          const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                   sy * surface->pitch);
          for (int sx = 0; sx < surface->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= image.width) continue;
            float a = static_cast<float>(row[sx] >> 24) / 255.0f * piece.color.a;
            if (a <= 0) continue;
            // White at half coverage painted twice gives alpha 0.5, then 0.75, with each colour
            // channel equal to alpha, so the division below restores pure white.
            float* d = &acc[(static_cast<std::size_t>(dy) * image.width + dx) * 4];
            // "Over" in premultiplied form, turned back to straight alpha below.
            d[0] = piece.color.r * a + d[0] * (1 - a);
            d[1] = piece.color.g * a + d[1] * (1 - a);
            d[2] = piece.color.b * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
          }
        }
        SDL_FreeSurface(surface);
      }
      // Moves on by the measured width even when the piece could not be rendered, so later pieces
      // keep their places.
      x += piece.width;
    }
    top += line.height;
  }
  // Rounded to the nearest byte; every value is at least 0, so adding a half and cutting
  // the fraction is the same as lround, without a library call per channel.
  auto byte = [](float unit) { return static_cast<std::uint8_t>(unit * 255 + 0.5f); };
  image.rgba.resize(acc.size());
  for (std::size_t p = 0; p < acc.size(); p += 4) {
    float a = acc[p + 3];
    if (a <= 0) continue;  // resize left it clear
    // Division undoes the premultiplying; the clamp catches a quotient a hair above 1, which would
    // overflow the byte.
    for (int c = 0; c < 3; ++c) image.rgba[p + c] = byte(std::min(1.0f, acc[p + c] / a));
    image.rgba[p + 3] = byte(a);
  }
  return image;
}
