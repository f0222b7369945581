#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Texts that change every frame (counters) would grow the cache without end; past this many
// entries the least recently used half goes.
constexpr size_t kMaxCachedTexts = 512;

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
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

int LineWidth(TTF_Font* font, const std::string& line, int outline) {
  int w = 0, h = 0;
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
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return {};
  Image image = Image::Blank(rgba->w, rgba->h, 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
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
    if (dy < 0 || dy >= destination.height) continue;
    for (int x = 0; x < source.width; ++x) {
      int dx = x + ox;
      if (dx < 0 || dx >= destination.width) continue;
      const uint8_t* s = source.At(x, y);
      uint8_t* d = destination.At(dx, dy);
      float sa = s[3] / 255.0f, da = d[3] / 255.0f;
      float outA = sa + da * (1 - sa);
      if (outA <= 0) continue;
      for (int c = 0; c < 3; ++c) {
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
  std::snprintf(style, sizeof style, "%d|%02x%02x%02x%02x|%d|%02x%02x%02x%02x|%d|", s.pixelSize, c.r, c.g, c.b, c.a,
                s.outlinePixels, o.r, o.g, o.b, o.a, static_cast<int>(s.align));
  return std::string(style).append(text);
}

TextMetrics TextRasterizer::Measure(std::string_view text, const TextStyle& style) {
  TTF_Font* font = fonts_.At(style.pixelSize);
  if (!font || text.empty()) return {};
  const int outline = std::max(0, style.outlinePixels);
  TextMetrics metrics;
  std::vector<std::string> lines = SplitLines(text);
  metrics.lineCount = static_cast<int>(lines.size());
  metrics.lineHeight = TTF_FontLineSkip(font) + 2 * outline;
  metrics.ascent = TTF_FontAscent(font) + outline;
  for (const std::string& line : lines) metrics.width = std::max(metrics.width, LineWidth(font, line, outline));
  metrics.height = metrics.lineHeight * metrics.lineCount;
  return metrics;
}

Image TextRasterizer::RenderImage(std::string_view text, const TextStyle& style) {
  TextMetrics metrics = Measure(text, style);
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
      TTF_SetFontOutline(font, 0);
    }
    DrawOver(image, RenderLine(font, lines[i], style.color), x + outline, y + outline);
  }
  return image;
}

const RasterizedText& TextRasterizer::Rasterize(std::string_view text, const TextStyle& style) {
  const std::string key = Key(text, style);
  auto found = cache_.find(key);
  if (found == cache_.end()) {
    EvictOldEntries();
    Entry entry;
    entry.text.metrics = Measure(text, style);
    const TextMetrics& m = entry.text.metrics;
    if (m.width > 0 && m.height > 0) {
      entry.text.texture = device_.KeepsPixels() ? device_.CreateTexture(RenderImage(text, style))
                                                 : device_.CreateTexture(m.width, m.height, {});
    }
    found = cache_.emplace(key, std::move(entry)).first;
  }
  found->second.lastUse = ++useCounter_;
  return found->second.text;
}

void TextRasterizer::EvictOldEntries() {
  if (cache_.size() < kMaxCachedTexts) return;
  std::vector<uint64_t> uses;
  uses.reserve(cache_.size());
  for (const auto& [key, entry] : cache_) uses.push_back(entry.lastUse);
  std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
  const uint64_t median = uses[uses.size() / 2];
  std::erase_if(cache_, [&](const auto& item) { return item.second.lastUse < median; });
}

}  // namespace engine
