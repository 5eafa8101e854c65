/*
 * Turns tagged text into styled runs, and colour text into a Color. Parse goes from one '<' to the
 * next and asks ReadTag what stands there; a tag it can use ends the literal text before it, which
 * Append stores under the style in force, and then changes the stack of open tags. The style is
 * rebuilt from the base and that stack after each accepted tag. Nothing is kept between calls, and
 * bad input comes back as plain text or an empty optional.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace {

// rgba is packed as 0xRRGGBBAA, the order FromRgba unpacks. Names must be lower case, because
// ParseColor lowers its input and then compares exactly.
struct NamedColor {
  std::string_view name;
  unsigned rgba;
};

// The colour names rich text has always understood.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
}};

Color FromRgba(unsigned v) {
  return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f};
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A lone or mismatched quote stays in the value. The size check keeps a single quote character
// from counting as its own partner.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

enum class TagKind { Bold, Italic, Size, Color };

struct Tag {
  TagKind kind;
  bool closing = false;
  TextStyle applied;  // the style after an opening tag
  std::size_t length = 0;
};

// Reads a tag at text[pos] == '<'; empty when it is not one we understand.
std::optional<Tag> ReadTag(std::string_view text, std::size_t pos, const TextStyle& current) {
  std::size_t end = text.find('>', pos);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(pos + 1, end - pos - 1);
  Tag tag;
  tag.length = end - pos + 1;
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  std::size_t eq = body.find('=');
  std::string name = Lower(body.substr(0, eq));
  std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(body.substr(eq + 1));
  bool hasValue = eq != std::string_view::npos;
  tag.applied = current;
  if (name == "b" || name == "i") {
    if (hasValue) return std::nullopt;
    tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
    (name == "b" ? tag.applied.bold : tag.applied.italic) = true;
    return tag;
  }
  if (name == "size" || name == "color") {
    tag.kind = name == "size" ? TagKind::Size : TagKind::Color;
    if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
    if (tag.kind == TagKind::Color) {
      std::optional<Color> c = RichText::ParseColor(value);
      if (!c) return std::nullopt;
      tag.applied.color = *c;
      return tag;
    }
    int size = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value has to be a positive number: "20px" leaves ptr short of the end, an empty
    // value sets ec, and "-4" fails the last test.
    if (ec != std::errc{} || ptr != value.data() + value.size() || size <= 0) return std::nullopt;
    tag.applied.size = size;
    return tag;
  }
  return std::nullopt;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  // Merging keeps "a<b></b>c" as one run "ac": the empty bold text was dropped above and both
  // sides have the base style.
  if (!runs.empty() && runs.back().style == style) {
    runs.back().text += text;
  } else {
    runs.push_back({std::string(text), style});
  }
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    unsigned v = 0;
    auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    if (ec != std::errc{} || ptr != hex.data() + hex.size()) return std::nullopt;
    // Six digits get an opaque alpha: "#ff0000" reads as 0xff0000 and becomes 0xff0000ff. Eight
    // digits carry their own.
    return FromRgba(hex.size() == 6 ? (v << 8) | 0xff : v);
  }
  std::string name = Lower(value);
  for (const NamedColor& c : kNamedColors) {
    if (c.name == name) return FromRgba(c.rgba);
  }
  return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const TextStyle& base) {
  std::vector<TextRun> runs;
  // Open tags, innermost last; an end tag closes the innermost open tag of its own kind,
  // so "<b><color=red>x</b></color>" closes what it names.
  std::vector<std::pair<TagKind, TextStyle>> open;
  TextStyle style = base;
  std::size_t literalStart = 0;
  std::size_t pos = 0;
  while ((pos = text.find('<', pos)) != std::string_view::npos) {
    std::optional<Tag> tag = ReadTag(text, pos, style);
    auto partner = open.rend();
    if (tag && tag->closing) {
      partner = std::find_if(open.rbegin(), open.rend(), [&](const auto& o) { return o.first == tag->kind; });
    }
    if (!tag || (tag->closing && partner == open.rend())) {
      // Steps over the '<' alone, not up to the '>', so in "1 < 2 <b>x</b>" the real tag is still
      // found. literalStart stays put, so the skipped text joins the next run.
      ++pos;
      continue;
    }
    Append(runs, text.substr(literalStart, pos - literalStart), style);
    if (tag->closing) {
      // base() of a reverse iterator points one element past it, so stepping on by one first gives
      // the partner itself.
      open.erase(std::next(partner).base());
    } else {
      open.emplace_back(tag->kind, tag->applied);
    }
    // The style is the base with every still-open tag applied, outermost first.
    style = base;
    // Each entry adds just its own field, since applied also holds what was in force when the tag
    // opened. In "<b><i>x</b>y</i>" the y is italic only, although the italic entry was saved with
    // bold set. Among sizes or colours the innermost wins by coming last.
    for (const auto& [kind, applied] : open) {
      switch (kind) {
        case TagKind::Bold:
          style.bold = true;
          break;
        case TagKind::Italic:
          style.italic = true;
          break;
        case TagKind::Size:
          style.size = applied.size;
          break;
        case TagKind::Color:
          style.color = applied.color;
          break;
      }
    }
    pos += tag->length;
    literalStart = pos;
  }
  Append(runs, text.substr(literalStart), style);
  return runs;
}
