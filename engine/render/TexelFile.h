#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/NoFillAllocator.h"
#include "engine/render/PreparedTexture.h"
#include "engine/render/RenderDevice.h"

namespace engine {

/// Texels as a device keeps them, in the form the disk cache stores: the texels first (a file
/// read whole keeps them where they were read and is cut to them), then the coverage cells, then
/// any bytes the owner adds (a text's metrics), then a trailer of fixed size with the width,
/// height, number of cells and of added bytes (little-endian), byte order and opaqueness.
class TexelFile {
 public:
  struct Contents {
    PreparedTexture texels;
    std::vector<uint8_t> extra;
  };

  static Bytes Encode(const PreparedTexture& texels, std::span<const uint8_t> extra = {});
  /// What Encode wrote; nullopt when the bytes do not add up or hold texels in an order the
  /// device does not keep.
  static std::optional<Contents> Decode(Bytes file, const RenderDevice& device);
};

}  // namespace engine
