#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/NoFillAllocator.h"
#include "engine/render/TextureCoverage.h"

namespace engine {

/// The order of a texel's four bytes in a static texture's memory.
enum class TexelOrder : uint8_t {
  /// Bytes red, green, blue, alpha (straight alpha).
  Rgba,
  /// One native-endian 32-bit word 0xAARRGGBB a texel (straight alpha): the layout of a window's
  /// own pixels, so an opaque picture in it is copied without conversion.
  Argb32,
};

/// A texture's texels as a device keeps them, with what the device would otherwise work out from
/// them (whether every texel is opaque, where it is transparent). Such bytes can be kept on disk
/// and given back to the same kind of device later, which then uploads them as they are.
struct PreparedTexture {
  int width = 0;
  int height = 0;
  TexelOrder order = TexelOrder::Rgba;
  /// Every texel fully opaque (never for a texture without bytes).
  bool opaque = false;
  /// Present on devices that keep pixels.
  std::optional<TextureCoverage> coverage;
  /// width × height × 4 bytes in `order`; empty for a transparent texture.
  Bytes bytes;

  /// From straight RGBA rows (width × height × 4 bytes, or none): the opaque flag and (when asked)
  /// the coverage worked out, the bytes put in the order the device keeps textures of that kind.
  static PreparedTexture FromRgba(int width, int height, std::span<const uint8_t> rgba, TexelOrder opaqueOrder,
                                  TexelOrder seeThroughOrder, bool withCoverage);
  /// Straight RGBA rows of the texels (for tests and tools).
  Bytes ToRgba() const;
};

}  // namespace engine
