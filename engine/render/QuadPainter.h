#pragma once
#include <cstdint>

#include "engine/render/PreparedTexture.h"
#include "engine/render/QuadFrame.h"
#include "engine/render/RenderTypes.h"

namespace engine {

/// 32-bit pixels laid out 0xAARRGGBB in native words (a software window's surface), as the
/// painter sees them: the target's pixel (0, 0) first.
struct PixelRows {
  uint32_t* first = nullptr;
  int pitch = 0;  // words from one row to the next
  int width = 0, height = 0;
};

/// Texels of a picture to sample: width × height texels in `order`, rows top to bottom.
struct TexelRows {
  const uint8_t* bytes = nullptr;
  int width = 0, height = 0;
  TexelOrder order = TexelOrder::Rgba;
};

/// Paints a textured parallelogram straight into 32-bit pixels, many times faster than a general
/// triangle rasteriser. A pixel is painted when its centre maps inside the rectangle of the
/// texture the quad shows, sampled, tinted and blended; everything about a pixel follows from its
/// own place alone, so a clip rectangle leaves the pixels it lets through exactly as a draw of the
/// whole quad paints them.
class QuadPainter {
 public:
  /// Nearest texel (as a rasteriser's triangles sample), or the four around the pixel's centre
  /// weighed by distance (as a renderer stretches an upright picture).
  enum class Sampling : uint8_t { Nearest, Linear };

  /// Whether the blend is one the painter does (normal, additive, multiply).
  static bool Paints(BlendMode blend);
  /// Whether the quad's texel coordinates stay within what the painter steps through in integers
  /// over a target of that size (not so for a quad squeezed to almost nothing).
  static bool Fits(const QuadFrame& frame, int textureWidth, int textureHeight, int targetWidth, int targetHeight);
  /// Paints within `clip` (target pixels, cut to the rows) a quad that Fits, with a blend that it
  /// Paints. Returns the pixels painted.
  static int64_t Paint(const PixelRows& target, const TexelRows& texels, const QuadFrame& frame, Color tint,
                       BlendMode blend, Sampling sampling, RectI clip);
};

}  // namespace engine
