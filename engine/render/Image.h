#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

/// Pixels in memory, rows top to bottom, 3 (RGB) or 4 (straight RGBA) bytes per pixel.
struct Image {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<uint8_t> pixels;

  /// A zero-filled image of the given size.
  static Image Blank(int width, int height, int channels = 4);

  bool Empty() const { return width <= 0 || height <= 0; }
  const uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * channels; }
  uint8_t* At(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * channels; }
  /// The pixel as a colour (alpha 1 for RGB images).
  Color ColorAt(int x, int y) const;
  /// True when every pixel equals the first one (a blank or single-colour picture).
  bool IsUniform() const;
  /// Number of pixels whose alpha is strictly between 0 and 255 (antialiased edges); 0 for RGB.
  int CountPartialAlpha() const;
  /// Number of pixels with non-zero alpha (all pixels for RGB).
  int CountVisible() const;
};

}  // namespace engine
