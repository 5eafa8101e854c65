#pragma once
// Fonts by family name, found with fontconfig and opened with SDL2_ttf. A family is a
// list of faces: the best match first, then fontconfig's fallbacks, so a glyph the first
// face lacks (Chinese in a Latin font) is drawn from the first face that has it. A family
// that is not installed is logged once and drawn with fontconfig's default instead.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;
typedef struct _FcCharSet FcCharSet;

struct FontFace {
  std::string file;
  int index = 0;  // face inside a collection (.ttc)
  std::string family;
  FcCharSet* charset = nullptr;
};

struct FontFamily {
  std::string requested;
  std::vector<FontFace> faces;  // empty when no font at all could be found
  // True when the first face is the family asked for or one of its declared aliases
  // (Arial -> Liberation Sans), false when fontconfig fell back to a default.
  bool installed = false;
};

// A face at a pixel size. Each face is opened once and shared by all its sizes (an open
// face's tables, not its size, take the memory); `Use` sets the face to this size first.
class SizedFont {
 public:
  SizedFont() = default;
  explicit operator bool() const { return face_ && face_->font; }
  bool operator==(const SizedFont& other) const { return face_ == other.face_ && pixels_ == other.pixels_; }
  // The face at this size, for SDL_ttf calls until another size of it is used.
  TTF_Font* Use() const;

 private:
  friend class FontLibrary;
  struct Face {
    TTF_Font* font = nullptr;
    int pixels = 0;  // the size it is set to now
  };
  SizedFont(Face* face, int pixels) : face_(face), pixels_(pixels) {}
  Face* face_ = nullptr;
  int pixels_ = 0;
};

class FontLibrary {
 public:
  // The family texts use unless they name another.
  static constexpr const char* kDefaultFamily = "Arial";

  static FontLibrary& Get();
  ~FontLibrary();

  const FontFamily& Resolve(const std::string& family);
  // Index into family.faces of the face that draws `codepoint`; 0 when none has it.
  std::size_t FaceFor(const FontFamily& family, char32_t codepoint);
  // The face at a pixel size, its face kept open for reuse; empty (logged once) when it
  // cannot be opened.
  SizedFont Open(const FontFace& face, int pixelSize);
  // True when a face of the default family that draws Latin letters or Chinese opens:
  // without one no text is drawn.
  bool CanDrawText();

 private:
  FontLibrary();
  // The family's faces from fontconfig, best first, without logging; the caller owns the
  // charsets.
  FontFamily Match(const std::string& family) const;
  bool ready_ = false;
  std::map<std::string, FontFamily> families_;
  std::map<std::tuple<std::string, int>, std::unique_ptr<SizedFont::Face>> open_;
};
