/*
 * Picks one font face that covers Chinese and hands out SDL_ttf fonts of it by pixel size. The
 * constructor starts SDL_ttf, then tries the face remembered in the disk cache; when that gives
 * nothing, it runs the fontconfig search and stores the result for a later run. At opens the
 * chosen face lazily and keeps every opened size in fonts_, and MissingGlyphs goes through At too.
 * An empty face_ is the shared sign of failure, which makes At answer nullptr.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "engine/core/DiskCache.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kPreferredFamily = "WenQuanYi Micro Hei";

// The string fontconfig hands back belongs to the pattern, so it is copied here before the font
// set is destroyed. A pattern without a family gives an empty name.
std::string FirstFamily(FcPattern* font) {
  FcChar8* family = nullptr;
  return FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch ? reinterpret_cast<char*>(family) : "";
}

std::vector<FontFace> ListChineseFaces() {
  std::vector<FontFace> faces;
  // This loads a configuration separate from fontconfig's current one, so this function owns it
  // and destroys it below.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return faces;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh"));
  // The listed patterns carry just the properties named here, so whatever the loop reads must be
  // requested. The nullptr ends the argument list.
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

constexpr std::string_view kRememberedFaceName = "font-face";

/// A file's size and modification time, or 0 and 0 when it cannot be read.
std::pair<uint64_t, int64_t> FileStamp(const std::filesystem::path& path) {
  // The error_code overloads keep a missing file from throwing.
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return {0, 0};
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return {0, 0};
  return {static_cast<uint64_t>(size), static_cast<int64_t>(time.time_since_epoch().count())};
}

/// Fonts installed or removed, or fontconfig set up anew, touch one of these folders (installing
/// a font package rebuilds fontconfig's caches): a face remembered under another state of them is
/// looked up again.
uint64_t FontSetupKey() {
  std::vector<std::filesystem::path> folders = {"/etc/fonts", "/etc/fonts/conf.d", "/usr/share/fonts",
                                                "/usr/local/share/fonts", "/var/cache/fontconfig"};
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    const std::filesystem::path h(home);
    folders.insert(folders.end(), {h / ".fonts", h / ".local/share/fonts", h / ".cache/fontconfig",
                                   h / ".config/fontconfig"});
  }
  uint64_t key = DiskCache::Hash(std::string_view("font-setup-1"));
  for (const auto& folder : folders) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(folder, error);
    // A missing folder counts as 0, so creating it later changes the key as well.
    const int64_t stamp = error ? 0 : static_cast<int64_t>(time.time_since_epoch().count());
    key = DiskCache::Hash(folder.string() + "=" + std::to_string(stamp), key);
  }
  return key;
}

}  // namespace

// Reads back the five lines in the order RememberFace writes them: path, family, index, size,
// time. Both sides must change together. Every failure ends in nullopt, which sends the
// constructor to the fontconfig search.
std::optional<FontFace> FontLibrary::RememberedFace() {
  const std::optional<std::vector<uint8_t>> bytes = DiskCache::Load(kRememberedFaceName, FontSetupKey());
  if (!bytes) return std::nullopt;
  std::istringstream in(std::string(bytes->begin(), bytes->end()));
  FontFace face;
  uint64_t size = 0;
  int64_t time = 0;
  std::string indexLine, sizeLine, timeLine;
  if (!std::getline(in, face.path) || !std::getline(in, face.family) || !std::getline(in, indexLine) ||
      !std::getline(in, sizeLine) || !std::getline(in, timeLine))
    return std::nullopt;
  // The conversions throw on text that is not a number or does not fit; a damaged entry then
  // counts as no entry.
  try {
    face.index = std::stoi(indexLine);
    size = std::stoull(sizeLine);
    time = std::stoll(timeLine);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // The font file itself replaced or gone: ask fontconfig again.
  if (face.path.empty() || FileStamp(face.path) != std::make_pair(size, time)) return std::nullopt;
  return face;
}

void FontLibrary::RememberFace(const FontFace& face) {
  const auto [size, time] = FileStamp(face.path);
  // Size 0 covers a file that could not be read, and a line break inside a name would shift the
  // lines RememberedFace reads.
  if (size == 0 || face.path.find('\n') != std::string::npos || face.family.find('\n') != std::string::npos)
    return;
  const std::string text = face.path + "\n" + face.family + "\n" + std::to_string(face.index) + "\n" +
                           std::to_string(size) + "\n" + std::to_string(time) + "\n";
  DiskCache::Store(kRememberedFaceName, FontSetupKey(),
                   std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<FontFace> FontLibrary::FindCjkFont() {
  std::vector<FontFace> faces = ListChineseFaces();
  if (faces.empty()) return std::nullopt;
  // fontconfig lists in no fixed order; sort so every run picks the same face.
  std::sort(faces.begin(), faces.end(), [](const FontFace& a, const FontFace& b) {
    return a.path != b.path ? a.path < b.path : a.index < b.index;
  });
  // Because of the sort, several faces of the preferred family resolve to the lowest path and then
  // the lowest index.
  auto preferred = std::find_if(faces.begin(), faces.end(), [](const FontFace& f) { return f.family == kPreferredFamily; });
  return preferred != faces.end() ? *preferred : faces.front();
}

FontLibrary::FontLibrary() {
  // On failure face_ stays empty, so At returns before it reaches SDL_ttf, and ttfStarted_ stays
  // false, so the destructor skips TTF_Quit.
  if (TTF_Init() != 0) {
    Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  // Setting fontconfig up costs more than the rest of the start screen's text: the face found
  // last time is kept in the cache folder while the fonts stay as they were.
  face_ = RememberedFace();
  if (!face_) {
    face_ = FindCjkFont();
    if (!face_) {
      Log::Error("no CJK font found: install fonts-wqy-microhei");
      return;
    }
    RememberFace(*face_);
  }
  Log::Info("font: " + face_->family + " (" + face_->path + ", face " + std::to_string(face_->index) + ")");
}

namespace {

/// The code points of UTF-8 text; a malformed byte counts as U+FFFD.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte give the sequence length: 0xE4 >> 4 is 0xe, so three bytes.
    // A stray continuation byte such as 0x80 matches no case and gives 0.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte. For E4 B8 AD it is 0x0f, leaving 4; adding
    // six bits per following byte gives 0x138 and then U+4E2D.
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
    // Searching the result so far drops repeats while keeping the order of first appearance.
    if (c == U'\n' || missing.find(c) != std::u32string::npos) continue;
    if (font == nullptr || !TTF_GlyphIsProvided32(font, c)) missing.push_back(c);
  }
  return missing;
}

FontLibrary::~FontLibrary() {
  // The fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

_TTF_Font* FontLibrary::At(int pixelSize) {
  if (!face_) return nullptr;
  // Clamping before the lookup lets out-of-range requests share an entry: 600 and 512 both use the
  // font stored under 512.
  pixelSize = std::clamp(pixelSize, 4, 512);
  if (auto found = fonts_.find(pixelSize); found != fonts_.end()) return found->second;
  // One size failing to open gives up the face for all sizes, and Ready() turns false. Fonts
  // opened earlier stay in fonts_ until the destructor closes them.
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
