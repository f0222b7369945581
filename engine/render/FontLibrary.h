#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct _TTF_Font;

namespace engine {

/// A font file and the face inside it (a .ttc holds several).
struct FontFace {
  std::string path;
  int index = 0;
  std::string family;
};

/// The game's one font: a CJK-capable face found through fontconfig (WenQuanYi Micro Hei when
/// installed), opened at each pixel size on first use. Without such a font it logs
/// "no CJK font found: install fonts-wqy-microhei" once and every size answers nullptr.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// Asks fontconfig for fonts covering Chinese, preferring WenQuanYi Micro Hei.
  static std::optional<FontFace> FindCjkFont();
  /// The face chosen by an earlier run, kept in the cache folder; nullopt when there is none,
  /// when fonts were installed or removed since, or when its file changed or is gone.
  static std::optional<FontFace> RememberedFace();
  /// Keeps `face` in the cache folder (when the cache is on) for RememberedFace.
  static void RememberFace(const FontFace& face);

  bool Ready() const { return face_.has_value(); }
  /// The chosen face; only meaningful when Ready().
  const FontFace& Face() const { return *face_; }
  /// The font at that pixel height (clamped to 4..512), owned by the library; nullptr when not Ready().
  _TTF_Font* At(int pixelSize);
  /// The characters of the UTF-8 `text` that the face has no glyph for (they would show as
  /// boxes), each once, in order; every character when not Ready(). Line breaks are not glyphs.
  std::u32string MissingGlyphs(std::string_view text);

 private:
  std::optional<FontFace> face_;
  std::map<int, _TTF_Font*> fonts_;
  bool ttfStarted_ = false;
};

}  // namespace engine
