#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

/// How a string is drawn. Sizes are in pixels of the texture.
struct TextStyle {
  int pixelSize = 32;
  Color color = Color::White();
  /// Outline thickness around every glyph; 0 for none.
  int outlinePixels = 0;
  Color outlineColor = Color::Black();
  /// Alignment of the lines of a multi-line string within the widest line.
  TextAlign align = TextAlign::Left;
  constexpr bool operator==(const TextStyle&) const = default;
};

/// Size of rasterised text in pixels.
struct TextMetrics {
  int width = 0;
  int height = 0;
  int lineHeight = 0;
  int lineCount = 0;
  /// Distance from the top of a line to its baseline.
  int ascent = 0;
};

/// Text made into a texture; texture is null for empty text or when no font is available.
struct RasterizedText {
  TexturePtr texture;
  TextMetrics metrics;
};

/// Turns UTF-8 strings (lines split at '\n') into textures with SDL2_ttf, cached by string and
/// style. On a device that keeps no pixels only metrics are computed and textures carry the size.
/// With the disk cache on, the first texts a run makes (those of its first screens) are also kept
/// between runs, texels and metrics, each in a file named by its place in that order and checked
/// against the text, its style and the font file's identity: a start that makes the texts the last
/// one made shows them without drawing a glyph, a text that changed is drawn and takes its file
/// over. The files never grow in number, and texts made later in a run (counters) never touch
/// the disk.
class TextRasterizer {
 public:
  TextRasterizer(RenderDevice& device, FontLibrary& fonts) : device_(device), fonts_(fonts) {}

  /// The cached texture for the text, made on first use. The reference is valid until the next call.
  const RasterizedText& Rasterize(std::string_view text, const TextStyle& style);
  /// Size the text would take, without making pixels.
  TextMetrics Measure(std::string_view text, const TextStyle& style);
  /// The distance between lines at that size without an outline (Measure's lineHeight), found
  /// without shaping any text; 0 when no font is available.
  int LineHeight(int pixelSize);
  /// The text as a straight RGBA image (for textures and tests).
  Image RenderImage(std::string_view text, const TextStyle& style);

  size_t CacheSize() const { return cache_.size(); }
  void ClearCache() { cache_.clear(); }

 private:
  struct Entry {
    RasterizedText text;
    uint64_t lastUse = 0;
  };
  static std::string Key(std::string_view text, const TextStyle& style);
  void EvictOldEntries();
  RasterizedText Make(std::string_view text, const TextStyle& style, const std::string& key);
  Image RenderImage(std::string_view text, const TextStyle& style, const TextMetrics& metrics);
  /// The font file's identity (path, face, size, time) for keys of kept texts; 0 without a font.
  uint64_t FontIdentity();
  /// The place among the kept texts for the next text made; -1 when it is not among the first
  /// ones, or nothing is kept.
  int NextKeptPlace();
  std::optional<RasterizedText> LoadKept(const std::string& key, int place);
  void Keep(const std::string& key, int place, const PreparedTexture& texels, const TextMetrics& metrics);

  RenderDevice& device_;
  FontLibrary& fonts_;
  std::unordered_map<std::string, Entry> cache_;
  uint64_t useCounter_ = 0;
  std::optional<uint64_t> fontIdentity_;
  int keptPlacesUsed_ = 0;
};

}  // namespace engine
