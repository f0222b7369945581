#include "engine/render/QuadPainter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/Math.h"

namespace engine {
namespace {

using Sampling = QuadPainter::Sampling;

// Texel coordinates in fixed point: whole integers stepped along a row give the same value at a
// pixel whichever pixel the stepping starts from, so a clip cannot change a pixel.
constexpr int kFractionBits = 16;
constexpr double kOne = 1 << kFractionBits;

uint32_t ToByte(float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f)); }

/// x × y / 255, rounded, for bytes.
uint32_t Scale(uint32_t x, uint32_t y) {
  const uint32_t p = x * y + 128;
  return (p + (p >> 8)) >> 8;
}

/// A texel as one word 0xAARRGGBB.
template <TexelOrder kOrder>
[[gnu::always_inline]] inline uint32_t Fetch(const uint8_t* texel) {
  if constexpr (kOrder == TexelOrder::Rgba && std::endian::native == std::endian::little) {
    uint32_t word;  // 0xAABBGGRR
    std::memcpy(&word, texel, 4);
    return (word & 0xff00ff00u) | (word & 0xffu) << 16 | ((word >> 16) & 0xffu);
  } else if constexpr (kOrder == TexelOrder::Rgba) {
    return static_cast<uint32_t>(texel[3]) << 24 | static_cast<uint32_t>(texel[0]) << 16 |
           static_cast<uint32_t>(texel[1]) << 8 | texel[2];
  } else {
    uint32_t word;
    std::memcpy(&word, texel, 4);
    return word;
  }
}

/// Between two texels, `f` 256ths of the way from a to b, every channel at once.
[[gnu::always_inline]] inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = (((a & 0x00ff00ffu) * g + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
  const uint32_t ag = (((a >> 8) & 0x00ff00ffu) * g + ((b >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
  return rb | ag;
}

uint32_t Tint(uint32_t texel, uint32_t tr, uint32_t tg, uint32_t tb, uint32_t ta) {
  return Scale(texel >> 24, ta) << 24 | Scale((texel >> 16) & 0xff, tr) << 16 | Scale((texel >> 8) & 0xff, tg) << 8 |
         Scale(texel & 0xff, tb);
}

template <BlendMode kBlend>
[[gnu::always_inline]] inline uint32_t Blend(uint32_t destination, uint32_t source) {
  const uint32_t a = source >> 24;
  if constexpr (kBlend == BlendMode::Normal) {
    if (a == 255) return source;
    const uint32_t keep = 255 - a;
    // Each product stays within its 16-bit lane: s × a + d × (255 - a) <= 255 × 255.
    uint32_t rb = (source & 0x00ff00ff) * a + (destination & 0x00ff00ff) * keep + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
    uint32_t g = (source & 0x0000ff00) * a + (destination & 0x0000ff00) * keep + 0x00008000;
    g = ((g + ((g >> 8) & 0x0000ff00)) >> 8) & 0x0000ff00;
    const uint32_t alpha = a + Scale(destination >> 24, keep);
    return alpha << 24 | rb | g;
  } else if constexpr (kBlend == BlendMode::Additive) {
    const uint32_t r = std::min(255u, ((destination >> 16) & 0xff) + Scale((source >> 16) & 0xff, a));
    const uint32_t g = std::min(255u, ((destination >> 8) & 0xff) + Scale((source >> 8) & 0xff, a));
    const uint32_t b = std::min(255u, (destination & 0xff) + Scale(source & 0xff, a));
    return (destination & 0xff000000) | r << 16 | g << 8 | b;
  } else {
    // Multiply: source × destination + destination × (1 - source alpha).
    const uint32_t keep = 255 - a;
    auto channel = [&](int shift) {
      const uint32_t s = (source >> shift) & 0xff, d = (destination >> shift) & 0xff;
      return std::min(255u, Scale(s, d) + Scale(d, keep)) << shift;
    };
    return (destination & 0xff000000) | channel(16) | channel(8) | channel(0);
  }
}

/// What a paint works out once for the whole quad.
struct Plan {
  PixelRows target;
  TexelRows texels;
  int left = 0, top = 0, right = 0, bottom = 0;  // the clip, cut to the rows
  double u0 = 0, v0 = 0, uPerY = 0, vPerY = 0;  // texel coordinates of row y's pixel 0
  int64_t du = 0, dv = 0;                       // and their steps along a row, in fixed point
  int64_t uFrom = 0, uTo = 0, vFrom = 0, vTo = 0;
  int64_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;  // the texels shown
  uint32_t tr = 255, tg = 255, tb = 255, ta = 255;
};

/// Narrows [first, last] to the x where base + x × step lies in [low, high).
void KeepWithin(int64_t base, int64_t step, int64_t low, int64_t high, int64_t& first, int64_t& last) {
  if (step == 0) {
    if (base < low || base >= high) last = first - 1;
    return;
  }
  // x where base + x·step >= low and base + x·step < high: worked out in doubles, then settled
  // exactly on the integers by stepping.
  auto at = [&](int64_t x) { return base + x * step; };
  const double a = static_cast<double>(low - base) / static_cast<double>(step);
  const double b = static_cast<double>(high - base) / static_cast<double>(step);
  // Kept within the row before turning into integers (a tiny step makes them huge).
  const double lowest = static_cast<double>(first) - 1, highest = static_cast<double>(last) + 1;
  int64_t from = static_cast<int64_t>(std::floor(std::clamp(std::min(a, b), lowest, highest))) - 1;
  int64_t to = static_cast<int64_t>(std::ceil(std::clamp(std::max(a, b), lowest, highest))) + 1;
  from = std::max(from, first);
  to = std::min(to, last);
  while (from <= to && !(at(from) >= low && at(from) < high)) ++from;
  while (to >= from && !(at(to) >= low && at(to) < high)) --to;
  first = from;
  last = to;
}

template <TexelOrder kOrder>
[[gnu::always_inline]] inline uint32_t FetchAt(const Plan& p, int64_t column, int64_t row) {
  return Fetch<kOrder>(p.texels.bytes + (row * p.texels.width + column) * 4);
}

template <TexelOrder kOrder, Sampling kSampling>
[[gnu::always_inline]] inline uint32_t Sample(const Plan& p, int64_t u, int64_t v, bool withinTexture) {
  if constexpr (kSampling == Sampling::Nearest) {
    int64_t column = u >> kFractionBits, row = v >> kFractionBits;
    if (!withinTexture) column = std::clamp(column, p.firstColumn, p.lastColumn), row = std::clamp(row, p.firstRow, p.lastRow);
    return FetchAt<kOrder>(p, column, row);
  } else {
    // The texel centres around the pixel's, kept to the texels shown.
    const int64_t x = u - (1 << (kFractionBits - 1)), y = v - (1 << (kFractionBits - 1));
    const int64_t left = x >> kFractionBits, top = y >> kFractionBits;
    const uint32_t fx = static_cast<uint32_t>((x >> (kFractionBits - 8)) & 0xff);
    const uint32_t fy = static_cast<uint32_t>((y >> (kFractionBits - 8)) & 0xff);
    const int64_t x0 = std::clamp(left, p.firstColumn, p.lastColumn), x1 = std::clamp(left + 1, p.firstColumn, p.lastColumn);
    const int64_t y0 = std::clamp(top, p.firstRow, p.lastRow), y1 = std::clamp(top + 1, p.firstRow, p.lastRow);
    const uint32_t above = Mix(FetchAt<kOrder>(p, x0, y0), FetchAt<kOrder>(p, x1, y0), fx);
    const uint32_t below = Mix(FetchAt<kOrder>(p, x0, y1), FetchAt<kOrder>(p, x1, y1), fx);
    return Mix(above, below, fy);
  }
}

/// A pixel row's texel coordinates at its pixel 0, and the pixels of it the quad covers.
struct RowSpan {
  int64_t uRow = 0, vRow = 0, first = 0, last = -1;
};

RowSpan SpanOf(const Plan& p, int y) {
  RowSpan span{std::llround((p.u0 + p.uPerY * y) * kOne), std::llround((p.v0 + p.vPerY * y) * kOne), p.left,
               p.right - 1};
  KeepWithin(span.uRow, p.du, p.uFrom, p.uTo, span.first, span.last);
  KeepWithin(span.vRow, p.dv, p.vFrom, p.vTo, span.first, span.last);
  return span;
}

/// Tints a sampled texel and blends it onto the pixel; 1 when the pixel was painted.
template <BlendMode kBlend, bool kTinted>
[[gnu::always_inline]] inline int Put(const Plan& p, uint32_t& pixel, uint32_t texel) {
  if constexpr (kTinted) texel = Tint(texel, p.tr, p.tg, p.tb, p.ta);
  // Nothing to add where a normal or additive blend meets a clear texel.
  if (kBlend != BlendMode::Multiply && (texel >> 24) == 0) return 0;
  pixel = Blend<kBlend>(pixel, texel);
  return 1;
}

template <TexelOrder kOrder, BlendMode kBlend, Sampling kSampling, bool kTinted>
int64_t PaintRows(const Plan& p) {
  // Shown within the texture, every texel coordinate painted falls on a texel.
  const bool withinTexture = p.uFrom >= 0 && p.vFrom >= 0 && p.uTo <= int64_t{p.texels.width} << kFractionBits &&
                             p.vTo <= int64_t{p.texels.height} << kFractionBits;
  int64_t painted = 0;
  for (int y = p.top; y < p.bottom; ++y) {
    const RowSpan span = SpanOf(p, y);
    if (span.first > span.last) continue;
    uint32_t* row = p.target.first + static_cast<ptrdiff_t>(y) * p.target.pitch;
    int64_t u = span.uRow + span.first * p.du, v = span.vRow + span.first * p.dv;
    for (int64_t x = span.first; x <= span.last; ++x, u += p.du, v += p.dv) {
      uint32_t texel = Sample<kOrder, kSampling>(p, u, v, withinTexture);
      painted += Put<kBlend, kTinted>(p, row[x], texel);
    }
  }
  return painted;
}

/// Linear sampling where the texel row does not change along a pixel row (an upright picture,
/// the common stretch): the rows of texels and their weight are worked out once a row. Each
/// pixel comes out as Sample makes it.
template <TexelOrder kOrder, BlendMode kBlend, bool kTinted>
int64_t PaintUprightRows(const Plan& p) {
  constexpr int64_t kHalf = 1 << (kFractionBits - 1);
  const int64_t stride = int64_t{p.texels.width} * 4;
  int64_t painted = 0;
  for (int y = p.top; y < p.bottom; ++y) {
    const RowSpan span = SpanOf(p, y);
    if (span.first > span.last) continue;
    const int64_t ty = span.vRow - kHalf, top = ty >> kFractionBits;
    const uint32_t fy = static_cast<uint32_t>((ty >> (kFractionBits - 8)) & 0xff);
    const uint8_t* above = p.texels.bytes + std::clamp(top, p.firstRow, p.lastRow) * stride;
    const uint8_t* below = p.texels.bytes + std::clamp(top + 1, p.firstRow, p.lastRow) * stride;
    uint32_t* row = p.target.first + static_cast<ptrdiff_t>(y) * p.target.pitch;
    int64_t u = span.uRow + span.first * p.du;
    for (int64_t x = span.first; x <= span.last; ++x, u += p.du) {
      const int64_t tx = u - kHalf, left = tx >> kFractionBits;
      const uint32_t fx = static_cast<uint32_t>((tx >> (kFractionBits - 8)) & 0xff);
      const int64_t x0 = std::clamp(left, p.firstColumn, p.lastColumn) * 4;
      const int64_t x1 = std::clamp(left + 1, p.firstColumn, p.lastColumn) * 4;
      uint32_t texel = Mix(Mix(Fetch<kOrder>(above + x0), Fetch<kOrder>(above + x1), fx),
                           Mix(Fetch<kOrder>(below + x0), Fetch<kOrder>(below + x1), fx), fy);
      painted += Put<kBlend, kTinted>(p, row[x], texel);
    }
  }
  return painted;
}

template <TexelOrder kOrder, BlendMode kBlend, Sampling kSampling>
int64_t PaintTinted(const Plan& p) {
  const bool untinted = p.tr == 255 && p.tg == 255 && p.tb == 255 && p.ta == 255;
  if constexpr (kSampling == Sampling::Linear) {
    if (p.dv == 0)
      return untinted ? PaintUprightRows<kOrder, kBlend, false>(p) : PaintUprightRows<kOrder, kBlend, true>(p);
  }
  return untinted ? PaintRows<kOrder, kBlend, kSampling, false>(p) : PaintRows<kOrder, kBlend, kSampling, true>(p);
}

template <TexelOrder kOrder, BlendMode kBlend>
int64_t PaintSampled(const Plan& p, Sampling sampling) {
  return sampling == Sampling::Linear ? PaintTinted<kOrder, kBlend, Sampling::Linear>(p)
                                      : PaintTinted<kOrder, kBlend, Sampling::Nearest>(p);
}

template <TexelOrder kOrder>
int64_t PaintBlended(const Plan& p, BlendMode blend, Sampling sampling) {
  switch (blend) {
    case BlendMode::Additive: return PaintSampled<kOrder, BlendMode::Additive>(p, sampling);
    case BlendMode::Multiply: return PaintSampled<kOrder, BlendMode::Multiply>(p, sampling);
    default: return PaintSampled<kOrder, BlendMode::Normal>(p, sampling);
  }
}

/// The texel coordinates at three pixel centres far apart: the quad's map, precisely enough.
struct TexelMap {
  double u0, v0, uPerX, vPerX, uPerY, vPerY;
};

TexelMap MapOf(const QuadFrame& frame, int textureWidth, int textureHeight, int targetWidth, int targetHeight) {
  const double w = textureWidth, h = textureHeight;
  const double spanX = std::max(64, targetWidth), spanY = std::max(64, targetHeight);
  const Vec2 origin = frame.ToUv({0.5f, 0.5f});
  const Vec2 alongX = frame.ToUv({static_cast<float>(spanX) + 0.5f, 0.5f});
  const Vec2 alongY = frame.ToUv({0.5f, static_cast<float>(spanY) + 0.5f});
  return {origin.x * w,
          origin.y * h,
          (alongX.x - origin.x) * w / spanX,
          (alongX.y - origin.y) * h / spanX,
          (alongY.x - origin.x) * w / spanY,
          (alongY.y - origin.y) * h / spanY};
}

}  // namespace

bool QuadPainter::Paints(BlendMode blend) {
  return blend == BlendMode::Normal || blend == BlendMode::Additive || blend == BlendMode::Multiply;
}

bool QuadPainter::Fits(const QuadFrame& frame, int textureWidth, int textureHeight, int targetWidth, int targetHeight) {
  if (textureWidth <= 0 || textureHeight <= 0) return false;
  // Texel coordinates over the whole target, and their steps, stay far within 64-bit fixed point.
  constexpr double kFarthest = 1e9;
  const TexelMap m = MapOf(frame, textureWidth, textureHeight, targetWidth, targetHeight);
  const double wide = std::max(64, targetWidth), tall = std::max(64, targetHeight);
  const RectF shown = frame.UvBounds();
  const double w = textureWidth, h = textureHeight;
  for (double coordinate : {m.u0, m.v0, m.uPerX * wide, m.vPerX * wide, m.uPerY * tall, m.vPerY * tall, shown.x * w,
                            shown.Right() * w, shown.y * h, shown.Bottom() * h})
    if (!(std::fabs(coordinate) < kFarthest)) return false;
  return true;
}

int64_t QuadPainter::Paint(const PixelRows& target, const TexelRows& texels, const QuadFrame& frame, Color tint,
                           BlendMode blend, Sampling sampling, RectI clip) {
  if (texels.bytes == nullptr || !Paints(blend) || !Fits(frame, texels.width, texels.height, target.width, target.height))
    return 0;
  Plan p;
  p.target = target;
  p.texels = texels;
  p.left = std::max(0, clip.x), p.top = std::max(0, clip.y);
  p.right = std::min(target.width, clip.x + clip.width), p.bottom = std::min(target.height, clip.y + clip.height);
  if (p.left >= p.right || p.top >= p.bottom) return 0;
  const TexelMap m = MapOf(frame, texels.width, texels.height, target.width, target.height);
  p.u0 = m.u0, p.v0 = m.v0, p.uPerY = m.uPerY, p.vPerY = m.vPerY;
  p.du = std::llround(m.uPerX * kOne), p.dv = std::llround(m.vPerX * kOne);
  const RectF shown = frame.UvBounds();
  const double w = texels.width, h = texels.height;
  p.uFrom = std::llround(shown.x * w * kOne), p.uTo = std::llround(shown.Right() * w * kOne);
  p.vFrom = std::llround(shown.y * h * kOne), p.vTo = std::llround(shown.Bottom() * h * kOne);
  if (p.uFrom >= p.uTo || p.vFrom >= p.vTo) return 0;
  p.firstColumn = std::clamp<int64_t>(p.uFrom >> kFractionBits, 0, texels.width - 1);
  p.lastColumn = std::clamp<int64_t>((p.uTo - 1) >> kFractionBits, 0, texels.width - 1);
  p.firstRow = std::clamp<int64_t>(p.vFrom >> kFractionBits, 0, texels.height - 1);
  p.lastRow = std::clamp<int64_t>((p.vTo - 1) >> kFractionBits, 0, texels.height - 1);
  p.tr = ToByte(tint.r), p.tg = ToByte(tint.g), p.tb = ToByte(tint.b), p.ta = ToByte(tint.a);
  return texels.order == TexelOrder::Rgba ? PaintBlended<TexelOrder::Rgba>(p, blend, sampling)
                                          : PaintBlended<TexelOrder::Argb32>(p, blend, sampling);
}

}  // namespace engine
