#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kPreferredFamily = "WenQuanYi Micro Hei";

std::string FirstFamily(FcPattern* font) {
  FcChar8* family = nullptr;
  return FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch ? reinterpret_cast<char*>(family) : "";
}

std::vector<FontFace> ListChineseFaces() {
  std::vector<FontFace> faces;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return faces;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh"));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    faces.push_back({reinterpret_cast<char*>(file), index, FirstFamily(set->fonts[i])});
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return faces;
}

}  // namespace

std::optional<FontFace> FontLibrary::FindCjkFont() {
  std::vector<FontFace> faces = ListChineseFaces();
  if (faces.empty()) return std::nullopt;
  // fontconfig lists in no fixed order; sort so every run picks the same face.
  std::sort(faces.begin(), faces.end(), [](const FontFace& a, const FontFace& b) {
    return a.path != b.path ? a.path < b.path : a.index < b.index;
  });
  auto preferred = std::find_if(faces.begin(), faces.end(), [](const FontFace& f) { return f.family == kPreferredFamily; });
  return preferred != faces.end() ? *preferred : faces.front();
}

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) {
    Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  face_ = FindCjkFont();
  if (!face_) {
    Log::Error("no CJK font found: install fonts-wqy-microhei");
    return;
  }
  Log::Info("font: " + face_->family + " (" + face_->path + ", face " + std::to_string(face_->index) + ")");
}

namespace {

/// The code points of UTF-8 text; a malformed byte counts as U+FFFD.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t c = length == 1 ? lead : lead & (0x7f >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    out.push_back(c);
    i += length;
  }
  return out;
}

}  // namespace

std::u32string FontLibrary::MissingGlyphs(std::string_view text) {
  std::u32string missing;
  TTF_Font* font = At(32);
  for (char32_t c : DecodeUtf8(text)) {
    if (c == U'\n' || missing.find(c) != std::u32string::npos) continue;
    if (font == nullptr || !TTF_GlyphIsProvided32(font, c)) missing.push_back(c);
  }
  return missing;
}

FontLibrary::~FontLibrary() {
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

_TTF_Font* FontLibrary::At(int pixelSize) {
  if (!face_) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 512);
  if (auto found = fonts_.find(pixelSize); found != fonts_.end()) return found->second;
  TTF_Font* font = TTF_OpenFontIndex(face_->path.c_str(), pixelSize, face_->index);
  if (!font) {
    Log::Error("cannot open the font " + face_->path + ": " + TTF_GetError());
    face_.reset();  // the file went bad; report once rather than every frame
    return nullptr;
  }
  fonts_.emplace(pixelSize, font);
  return font;
}

}  // namespace engine
