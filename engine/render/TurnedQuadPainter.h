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

/// Paints a turned (or any) textured parallelogram straight into 32-bit pixels, much faster than a
/// general triangle rasteriser. A pixel is painted when its centre maps inside the rectangle of
/// the texture the quad shows, with the nearest texel, tinted and blended; everything about a
/// pixel follows from its own place alone, so a clip rectangle leaves the pixels it lets through
/// exactly as a draw of the whole quad paints them.
class TurnedQuadPainter {
 public:
  /// Whether the blend is one the painter does (normal, additive, multiply).
  static bool Paints(BlendMode blend);
  /// Paints within `clip` (target pixels, cut to the rows). Returns the pixels painted, or -1 when
  /// it leaves the quad alone (squeezed so flat that its texel coordinates run out of range).
  static int64_t Paint(const PixelRows& target, const TexelRows& texels, const QuadFrame& frame, Color tint,
                       BlendMode blend, RectI clip);
};

}  // namespace engine
