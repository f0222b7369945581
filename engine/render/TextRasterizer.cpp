/*
 * Draws strings with SDL_ttf and keeps the results in memory under a key of style and text.
 * Rasterize looks the key up and calls Make on a miss; Make first tries a kept file, then
 * measures, draws, prepares and uploads. Measuring and drawing split lines and count the outline
 * in the same way, so each line fits the image made for it. Fonts come from the shared library and
 * must be left with their outline at 0, because LineWidth adds the border itself.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/DiskCache.h"
#include "engine/core/Log.h"
#include "engine/render/TexelFile.h"

namespace engine {
namespace {

// Texts that change every frame (counters) would grow the cache without end; past this many
// entries the least recently used half goes.
constexpr size_t kMaxCachedTexts = 512;
// Raise it when the drawing of texts or the kept form changes.
constexpr uint64_t kKeptTextLayout = 1;
constexpr size_t kMetricWords = 5;

// The key follows the metrics so that LoadKept can compare the whole text and style, not just a
// hash. LoadKept reads the five words back in this same order.
std::vector<uint8_t> MetricsAndKey(const TextMetrics& m, const std::string& key) {
  const int32_t words[kMetricWords] = {m.width, m.height, m.lineHeight, m.lineCount, m.ascent};
  std::vector<uint8_t> bytes(sizeof words);
  std::memcpy(bytes.data(), words, sizeof words);
  bytes.insert(bytes.end(), key.begin(), key.end());
  return bytes;
}

// Texts kept between runs: about those of the first screens.
constexpr int kKeptTextPlaces = 64;

std::string KeptName(int place) { return "text-" + std::to_string(place); }

// Empty lines are kept: "a\n" gives "a" and an empty line, and an empty string gives one empty
// line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

SDL_Color ToSdl(Color c) {
  // Channels outside 0..1 are clamped before rounding, so they cannot wrap in a byte; 0.5 becomes
  // 128.
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

int LineWidth(TTF_Font* font, const std::string& line, int outline) {
  int w = 0, h = 0;
  // An empty line, or one SDL_ttf cannot measure, counts as width 0 without the border.
  if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
  return w + 2 * outline;
}

// One line of glyphs as RGBA, or an empty image for an empty line.
Image RenderLine(TTF_Font* font, const std::string& line, Color color) {
  if (line.empty()) return {};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), ToSdl(color));
  if (!rendered) {
    Log::Warning("cannot render text '" + line + "': " + TTF_GetError());
    return {};
  }
  // RGBA32 fixes the byte order in memory as R, G, B, A on any machine, so rows can be copied
  // straight into the image.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return {};
  Image image = Image::Blank(rgba->w, rgba->h, 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because a surface's pitch may be larger than its width times 4.
    std::memcpy(image.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

// Straight-alpha "over": source drawn on top of the destination at (ox, oy).
void DrawOver(Image& destination, const Image& source, int ox, int oy) {
  for (int y = 0; y < source.height; ++y) {
    int dy = y + oy;
    // Texels that fall outside the destination are dropped, so offsets may be negative or too
    // large.
    if (dy < 0 || dy >= destination.height) continue;
    for (int x = 0; x < source.width; ++x) {
      int dx = x + ox;
      if (dx < 0 || dx >= destination.width) continue;
      const uint8_t* s = source.At(x, y);
      uint8_t* d = destination.At(dx, dy);
      // Most texels are clear in the source or in the destination, or solid: the blend below
      // would give the source or leave the destination as it is, so it is skipped.
      if (s[3] == 0) continue;
      if (s[3] == 255 || d[3] == 0) {
        std::memcpy(d, s, 4);
        continue;
      }
      float sa = s[3] / 255.0f, da = d[3] / 255.0f;
      float outA = sa + da * (1 - sa);
      if (outA <= 0) continue;
      for (int c = 0; c < 3; ++c) {
        // Colours are weighted by alpha and divided by the resulting alpha because the image is
        // not premultiplied. White at alpha 128 over black at alpha 128 gives alpha 192 and a grey
        // of 170. The colours must be done before d[3] is overwritten, though da already holds the
        // old alpha as a fraction.
        d[c] = static_cast<uint8_t>(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / outA));
      }
      d[3] = static_cast<uint8_t>(std::lround(outA * 255));
    }
  }
}

int AlignedX(TextAlign align, int lineWidth, int boxWidth) {
  switch (align) {
    case TextAlign::Center: return (boxWidth - lineWidth) / 2;
    case TextAlign::Right: return boxWidth - lineWidth;
    case TextAlign::Left: break;
  }
  return 0;
}

}  // namespace

std::string TextRasterizer::Key(std::string_view text, const TextStyle& s) {
  const SDL_Color c = ToSdl(s.color), o = ToSdl(s.outlineColor);
  char style[96];
  // The style comes first with a fixed number of separators, so a '|' inside the text cannot be
  // mistaken for one. Three integers of at most 11 characters, 16 hex digits and 5 bars make 54,
  // well within the buffer. Colours enter as bytes, so two that round alike share an entry.
  std::snprintf(style, sizeof style, "%d|%02x%02x%02x%02x|%d|%02x%02x%02x%02x|%d|", s.pixelSize, c.r, c.g, c.b, c.a,
                s.outlinePixels, o.r, o.g, o.b, o.a, static_cast<int>(s.align));
  return std::string(style).append(text);
}

TextMetrics TextRasterizer::Measure(std::string_view text, const TextStyle& style) {
  TTF_Font* font = fonts_.At(style.pixelSize);
  // Zero metrics tell Make that there is nothing to draw.
  if (!font || text.empty()) return {};
  const int outline = std::max(0, style.outlinePixels);
  TextMetrics metrics;
  std::vector<std::string> lines = SplitLines(text);
  metrics.lineCount = static_cast<int>(lines.size());
  // The border is added above and below each line: a line skip of 40 with an outline of 2 gives
  // 44, and two lines give a height of 88.
  metrics.lineHeight = TTF_FontLineSkip(font) + 2 * outline;
  metrics.ascent = TTF_FontAscent(font) + outline;
  for (const std::string& line : lines) metrics.width = std::max(metrics.width, LineWidth(font, line, outline));
  metrics.height = metrics.lineHeight * metrics.lineCount;
  return metrics;
}

int TextRasterizer::LineHeight(int pixelSize) {
  TTF_Font* font = fonts_.At(pixelSize);
  return font ? TTF_FontLineSkip(font) : 0;
}

Image TextRasterizer::RenderImage(std::string_view text, const TextStyle& style) {
  return RenderImage(text, style, Measure(text, style));
}

// The metrics must be Measure's result for the same text and style, since they size the image.
// Passing them in saves Make from measuring twice.
Image TextRasterizer::RenderImage(std::string_view text, const TextStyle& style, const TextMetrics& metrics) {
  TTF_Font* font = fonts_.At(style.pixelSize);
  if (!font || metrics.width <= 0) return {};
  const int outline = std::max(0, style.outlinePixels);
  Image image = Image::Blank(metrics.width, metrics.height, 4);
  std::vector<std::string> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int x = AlignedX(style.align, LineWidth(font, lines[i], outline), metrics.width);
    const int y = static_cast<int>(i) * metrics.lineHeight;
    if (outline > 0) {
      // The outline face is the glyphs grown by `outline` on every side; the fill goes on top.
      TTF_SetFontOutline(font, outline);
      DrawOver(image, RenderLine(font, lines[i], style.outlineColor), x, y);
      // Reset before the fill is drawn and before the next line is measured; otherwise the fill
      // would be grown too and the border counted twice.
      TTF_SetFontOutline(font, 0);
    }
    // The outlined glyphs reach `outline` pixels further left and up, so the fill moves in by that
    // much to sit in their middle.
    DrawOver(image, RenderLine(font, lines[i], style.color), x + outline, y + outline);
  }
  return image;
}

const RasterizedText& TextRasterizer::Rasterize(std::string_view text, const TextStyle& style) {
  const std::string key = Key(text, style);
  auto found = cache_.find(key);
  if (found == cache_.end()) {
    // Must run before the insertion: a new entry has lastUse 0 until it is stamped below, so it
    // would be the first to go. Evicting here is also why an earlier reference may no longer hold.
    EvictOldEntries();
    Entry entry;
    entry.text = Make(text, style, key);
    found = cache_.emplace(key, std::move(entry)).first;
  }
  found->second.lastUse = ++useCounter_;
  return found->second.text;
}

RasterizedText TextRasterizer::Make(std::string_view text, const TextStyle& style, const std::string& key) {
  RasterizedText made;
  // Taken before anything else, so the place depends only on the order in which texts are made. A
  // text that turns out empty uses one up as well.
  const int place = device_.KeepsPixels() ? NextKeptPlace() : -1;
  if (place >= 0) {
    if (std::optional<RasterizedText> kept = LoadKept(key, place)) return std::move(*kept);
  }
  made.metrics = Measure(text, style);
  const TextMetrics& m = made.metrics;
  // A text of line breaks alone has a height but no width: it returns its metrics with a null
  // texture.
  if (m.width <= 0 || m.height <= 0) return made;
  if (!device_.KeepsPixels()) {
    made.texture = device_.CreateTexture(m.width, m.height, {});
    return made;
  }
  const Image image = RenderImage(text, style, m);
  if (image.Empty()) {
    made.texture = device_.CreateTexture(image);  // refused and logged, as any empty picture
    return made;
  }
  PreparedTexture texels = device_.Prepare(image.width, image.height, image.pixels);
  // Stored before the upload, because the next line moves the texels away.
  if (place >= 0) Keep(key, place, texels, m);
  made.texture = device_.CreateTexture(std::move(texels));
  return made;
}

uint64_t TextRasterizer::FontIdentity() {
  if (fontIdentity_) return *fontIdentity_;
  // Set before the checks, so a failure is remembered as 0 and the file is not looked up again for
  // each text.
  fontIdentity_ = 0;
  if (!fonts_.Ready()) return 0;
  const FontFace& face = fonts_.Face();
  std::error_code error;
  const auto size = std::filesystem::file_size(face.path, error);
  if (error) return 0;
  const auto time = std::filesystem::last_write_time(face.path, error);
  if (error) return 0;
  const std::string identity = face.path + "#" + std::to_string(face.index) + "#" + std::to_string(size) + "#" +
                               std::to_string(time.time_since_epoch().count());
  fontIdentity_ = DiskCache::Hash(identity, kKeptTextLayout) | 1;  // never 0, which means none
  return *fontIdentity_;
}

int TextRasterizer::NextKeptPlace() {
  // The font is tested last, so its file is not examined when the disk cache is off or the places
  // are used up.
  if (keptPlacesUsed_ >= kKeptTextPlaces || !DiskCache::Enabled() || FontIdentity() == 0) return -1;
  return keptPlacesUsed_++;
}

std::optional<RasterizedText> TextRasterizer::LoadKept(const std::string& key, int place) {
  // The hash takes in both the key and the font's identity, exactly as Keep does; the two calls
  // must stay alike or nothing kept would be found.
  std::optional<Bytes> bytes = DiskCache::LoadBytes(KeptName(place), DiskCache::Hash(key, FontIdentity()));
  if (!bytes) return std::nullopt;
  std::optional<TexelFile::Contents> file = TexelFile::Decode(std::move(*bytes), device_);
  int32_t words[kMetricWords] = {};
  // The size test comes before memcmp so that the comparison stays within the extra bytes. Empty
  // texels are refused here because TexelFile accepts them, while a text needs its pixels.
  const bool whole = file && file->extra.size() == sizeof words + key.size() &&
                     std::memcmp(file->extra.data() + sizeof words, key.data(), key.size()) == 0 &&
                     !file->texels.bytes.empty();
  if (whole) std::memcpy(words, file->extra.data(), sizeof words);
  // The metrics must agree with the texture's own size, since users of the text rely on both.
  if (!whole || words[0] != file->texels.width || words[1] != file->texels.height) {
    Log::Info("cache: the kept text '" + key + "' does not add up; drawing it again");
    return std::nullopt;
  }
  RasterizedText kept;
  kept.metrics = {words[0], words[1], words[2], words[3], words[4]};
  kept.texture = device_.CreateTexture(std::move(file->texels));
  if (!kept.texture) return std::nullopt;
  return kept;
}

void TextRasterizer::Keep(const std::string& key, int place, const PreparedTexture& texels, const TextMetrics& metrics) {
  DiskCache::Store(KeptName(place), DiskCache::Hash(key, FontIdentity()), TexelFile::Encode(texels, MetricsAndKey(metrics, key)));
}

void TextRasterizer::EvictOldEntries() {
  if (cache_.size() < kMaxCachedTexts) return;
  std::vector<uint64_t> uses;
  uses.reserve(cache_.size());
  for (const auto& [key, entry] : cache_) uses.push_back(entry.lastUse);
  // Finds the middle value without sorting everything. Each use gets its own number, so at 512
  // entries the 256 older ones fall below the median and 256 stay.
  std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
  const uint64_t median = uses[uses.size() / 2];
  std::erase_if(cache_, [&](const auto& item) { return item.second.lastUse < median; });
}

}  // namespace engine
