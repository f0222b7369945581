/*
 * Converts straight RGBA texels into a device's storage order and back. FromRgba scans alpha
 * first, because that result picks both the byte order and how coverage is built; ToRgba reverses
 * the packing according to the stored order.
 */
#include "engine/render/PreparedTexture.h"

#include <cstring>

namespace engine {
namespace {

bool EveryTexelOpaque(std::span<const uint8_t> rgba) {
  for (size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) return false;
  // An empty span has no texel to fail the loop, yet must not count as opaque.
  return !rgba.empty();
}

// Bytes 10 20 30 ff (hex) give 0xff102030 on any machine; the casts keep alpha's shift by 24 out
// of signed int.
uint32_t ArgbWord(const uint8_t* rgba) {
  return static_cast<uint32_t>(rgba[3]) << 24 | static_cast<uint32_t>(rgba[0]) << 16 |
         static_cast<uint32_t>(rgba[1]) << 8 | rgba[2];
}

}  // namespace

PreparedTexture PreparedTexture::FromRgba(int width, int height, std::span<const uint8_t> rgba, TexelOrder opaqueOrder,
                                          TexelOrder seeThroughOrder, bool withCoverage) {
  PreparedTexture prepared;
  prepared.width = width;
  prepared.height = height;
  prepared.opaque = EveryTexelOpaque(rgba);
  prepared.order = prepared.opaque ? opaqueOrder : seeThroughOrder;
  if (withCoverage) {
    prepared.coverage =
        prepared.opaque ? TextureCoverage::Opaque(width, height) : TextureCoverage::FromRgba(width, height, rgba);
  }
  prepared.bytes.resize(rgba.size());
  if (prepared.order == TexelOrder::Rgba) {
    if (!rgba.empty()) std::memcpy(prepared.bytes.data(), rgba.data(), rgba.size());
    return prepared;
  }
  for (size_t i = 0; i + 4 <= rgba.size(); i += 4) {
    // Copying the word with memcpy stores it native-endian and needs no aligned buffer.
    const uint32_t word = ArgbWord(rgba.data() + i);
    std::memcpy(prepared.bytes.data() + i, &word, 4);
  }
  return prepared;
}

Bytes PreparedTexture::ToRgba() const {
  Bytes rgba(bytes.size());
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    if (order == TexelOrder::Rgba) {
      std::memcpy(rgba.data() + i, bytes.data() + i, 4);
      continue;
    }
    uint32_t word;
    std::memcpy(&word, bytes.data() + i, 4);
    // Undoes ArgbWord: 0xff102030 gives back 10 20 30 ff.
    const uint8_t texel[4] = {static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8),
                              static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 24)};
    std::memcpy(rgba.data() + i, texel, 4);
  }
  return rgba;
}

}  // namespace engine
