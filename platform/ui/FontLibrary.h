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

class FontLibrary {
 public:
  // The family texts use unless they name another.
  static constexpr const char* kDefaultFamily = "Arial";

  static FontLibrary& Get();
  ~FontLibrary();

  const FontFamily& Resolve(const std::string& family);
  // Index into family.faces of the face that draws `codepoint`; 0 when none has it.
  std::size_t FaceFor(const FontFamily& family, char32_t codepoint);
  // The face at a pixel size, kept open for reuse; nullptr (logged once) when it fails.
  TTF_Font* Open(const FontFace& face, int pixelSize);
  // True when the default family has a face that opens: without one no text is drawn.
  bool CanDrawText();

 private:
  FontLibrary();
  bool ready_ = false;
  std::map<std::string, FontFamily> families_;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
};
