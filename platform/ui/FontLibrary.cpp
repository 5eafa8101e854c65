#include "platform/ui/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <array>
#include <memory>

#include "platform/engine/Log.h"

namespace {

constexpr std::array<const char*, 10> kGenericFamilies{"sans-serif", "serif",   "monospace", "sans",  "mono",
                                                       "system-ui",  "cursive", "fantasy",   "emoji", "math"};

bool IsGeneric(const char* family) {
  for (const char* g : kGenericFamilies) {
    if (strcasecmp(g, family) == 0) return true;
  }
  return false;
}

// True when the matched face is the family asked for or one of the aliases the
// configuration binds to it firmly (Arial -> Liberation Sans); weakly bound names are the
// defaults fontconfig offers for anything it does not know.
bool NamesFamily(FcPattern* substituted, const std::string& requested, const std::string& matchedFamily) {
  // A generic name stands for a style, so the face chosen for it has another name and would
  // otherwise be reported as not installed.
  if (IsGeneric(requested.c_str())) return true;
  FcValue value;
  FcValueBinding binding;
  for (int i = 0; FcPatternGetWithBinding(substituted, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
    if (value.type != FcTypeString || binding == FcValueBindingWeak) continue;
    // The requested name is itself in the pattern with a strong binding, so an exact match passes
    // here as well as an alias.
    if (strcasecmp(reinterpret_cast<const char*>(value.u.s), matchedFamily.c_str()) == 0) return true;
  }
  return false;
}

}  // namespace

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  if (!FcInit()) {
    Log::Error("Fonts: fontconfig could not be started; text is not drawn");
    return;
  }
  if (TTF_Init() != 0) {
    Log::Error(std::string("Fonts: SDL_ttf could not be started (") + TTF_GetError() + "); text is not drawn");
    return;
  }
  // Reached only when both libraries started; otherwise Resolve gives families without faces and
  // Open loads nothing.
  ready_ = true;
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit shuts SDL_ttf down.
  for (auto& [key, face] : open_) {
    if (face->font) TTF_CloseFont(face->font);
  }
  for (auto& [name, family] : families_) {
    for (FontFace& face : family.faces) FcCharSetDestroy(face.charset);
  }
  if (ready_) TTF_Quit();
}

FontFamily FontLibrary::Match(const std::string& name) const {
  FontFamily family;
  family.requested = name;
  if (!ready_) return family;

  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    FcChar8* file = nullptr;
    FcChar8* familyName = nullptr;
    FcCharSet* charset = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetString(font, FC_FAMILY, 0, &familyName);
    family.faces.push_back({reinterpret_cast<const char*>(file), index,
                            familyName ? reinterpret_cast<const char*>(familyName) : "", FcCharSetCopy(charset)});
  }
  if (set) FcFontSetDestroy(set);
  if (!family.faces.empty()) family.installed = NamesFamily(pattern, name, family.faces.front().family);
  FcPatternDestroy(pattern);
  return family;
}

const FontFamily& FontLibrary::Resolve(const std::string& name) {
  auto found = families_.find(name);
  if (found != families_.end()) return found->second;
  const FontFamily& family = families_.emplace(name, Match(name)).first->second;
  if (family.faces.empty()) {
    Log::Error("Font \"" + name + "\": no font is installed; text is not drawn");
  } else if (!family.installed) {
    Log::Warning("Font \"" + name + "\" is not installed; using \"" + family.faces.front().family + "\" instead");
  }
  return family;
}

std::size_t FontLibrary::FaceFor(const FontFamily& family, char32_t codepoint) {
  for (std::size_t i = 0; i < family.faces.size(); ++i) {
    if (FcCharSetHasChar(family.faces[i].charset, codepoint)) return i;
  }
  // An empty face list also gives 0, so callers must check `faces` before indexing.
  return 0;
}

SizedFont FontLibrary::Open(const FontFace& face, int pixelSize) {
  // The key leaves out the size: asking for one face at 16 and then 32 pixels opens the file once.
  std::unique_ptr<SizedFont::Face>& open = open_[std::make_tuple(face.file, face.index)];
  if (!open) {
    open = std::make_unique<SizedFont::Face>();
    open->font = ready_ ? TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index) : nullptr;
    open->pixels = pixelSize;
    if (!open->font && ready_) Log::Error("Font file " + face.file + " could not be opened: " + TTF_GetError());
  }
  return {open.get(), pixelSize};
}

TTF_Font* SizedFont::Use() const {
  if (!face_ || !face_->font) return nullptr;
  // SDL_ttf drops the face's cached glyphs on a change of size, so texts of one size in a
  // row keep theirs.
  if (face_->pixels != pixels_ && TTF_SetFontSize(face_->font, pixels_) == 0) face_->pixels = pixels_;
  // If the size change failed, `pixels` keeps the old value, so the font comes back at its
  // previous size and the next Use tries again.
  return face_->font;
}

bool FontLibrary::CanDrawText() {
  // The texts are English and Chinese: a face that opens and draws either script is enough
  // (the Chinese faces draw Latin letters too); with neither, every label would be blank.
  // It is asked before anything is drawn, quietly: a run that cannot draw says so in one line.
  FontFamily family = Match(kDefaultFamily);
  auto opensFaceFor = [&](char32_t sample) {
    for (const FontFace& face : family.faces) {
      if (FcCharSetHasChar(face.charset, sample) && Open(face, 16)) return true;
    }
    return false;
  };
  const bool drawable = opensFaceFor(U'A') || opensFaceFor(U'中');
  for (FontFace& face : family.faces) FcCharSetDestroy(face.charset);
  return drawable;
}
