#pragma once
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/VectorArt.h"

namespace engine {

/// Pixel dimensions of a baked texture.
struct PixelSize {
  int width = 1;
  int height = 1;
  constexpr bool operator==(const PixelSize&) const = default;
};

/// Rasterises vector art (cairo) into antialiased straight-alpha RGBA images.
class TextureBaker {
 public:
  /// The art at width × height pixels. Art without a drawing is logged and bakes transparent.
  static Image Bake(const VectorArt& art, int width, int height);
  /// Pixels needed to show `size` (world or UI units) at `pixelsPerUnit` screen pixels per unit,
  /// rounded up and kept within 1..4096.
  static PixelSize PixelSizeFor(Vec2 size, float pixelsPerUnit);
};

}  // namespace engine
