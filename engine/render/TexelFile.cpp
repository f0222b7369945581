/*
 * Packs prepared texels, coverage cells and extra bytes into one block and unpacks it again. The
 * sizes sit in a trailer at the end, so Decode reads that first, checks that the parts add up to
 * the whole, and only then slices the block.
 */
#include "engine/render/TexelFile.h"

#include <cstring>

namespace engine {
namespace {

constexpr size_t kTrailerSize = 20;  // four 32-bit counts, byte order, opaqueness, two spare bytes

void PutU32(uint8_t* at, uint32_t value) {
  // Shifts write the low byte first whatever the machine's own byte order, matching GetU32.
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

Bytes TexelFile::Encode(const PreparedTexture& texels, std::span<const uint8_t> extra) {
  const std::span<const uint8_t> cells = texels.coverage ? texels.coverage->CellBytes() : std::span<const uint8_t>();
  Bytes file(texels.bytes.size() + cells.size() + extra.size() + kTrailerSize);
  uint8_t* at = file.data();
  for (std::span<const uint8_t> part : {std::span<const uint8_t>(texels.bytes), cells, extra}) {
    // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
    if (!part.empty()) std::memcpy(at, part.data(), part.size());
    at += part.size();
  }
  PutU32(at, static_cast<uint32_t>(texels.width));
  PutU32(at + 4, static_cast<uint32_t>(texels.height));
  PutU32(at + 8, static_cast<uint32_t>(cells.size()));
  PutU32(at + 12, static_cast<uint32_t>(extra.size()));
  at[16] = static_cast<uint8_t>(texels.order);
  at[17] = texels.opaque ? 1 : 0;
  at[18] = at[19] = 0;
  return file;
}

std::optional<TexelFile::Contents> TexelFile::Decode(Bytes file, const RenderDevice& device) {
  if (file.size() < kTrailerSize) return std::nullopt;
  const uint8_t* trailer = file.data() + file.size() - kTrailerSize;
  // Widened to 64 bits so that neither the sum of the counts nor width * height * 4 can overflow.
  const uint64_t width = GetU32(trailer), height = GetU32(trailer + 4);
  const uint64_t cellCount = GetU32(trailer + 8), extraCount = GetU32(trailer + 12);
  if (width == 0 || height == 0 || width > 1u << 14 || height > 1u << 14 || trailer[17] > 1) return std::nullopt;
  const bool opaque = trailer[17] == 1;
  // A 2 by 2 texture with no cells and 3 extra bytes makes a 39-byte file: 39 - 20 - 0 - 3 leaves
  // 16, which is 2 * 2 * 4. Counts too large for the file would wrap here, so the next condition
  // tests them before this value is used. A file without texels passes only if it is not marked
  // opaque.
  const size_t texelBytes = file.size() - kTrailerSize - cellCount - extraCount;
  if (cellCount + extraCount > file.size() - kTrailerSize ||
      (texelBytes != width * height * 4 && !(texelBytes == 0 && !opaque)))
    return std::nullopt;
  Contents contents;
  PreparedTexture& texels = contents.texels;
  texels.width = static_cast<int>(width);
  texels.height = static_cast<int>(height);
  texels.opaque = opaque;
  texels.order = static_cast<TexelOrder>(trailer[16]);
  // Also turns away a byte that is no known order, since it must equal the device's own.
  if (texels.order != device.StaticOrder(opaque)) return std::nullopt;
  if (cellCount > 0) {
    texels.coverage = TextureCoverage::FromCellBytes(texels.width, texels.height, {file.data() + texelBytes, cellCount});
    if (!texels.coverage) return std::nullopt;
  }
  const uint8_t* extra = file.data() + texelBytes + cellCount;
  // Copied out before the resize below cuts these bytes off.
  contents.extra.assign(extra, extra + extraCount);
  file.resize(texelBytes);  // shrinking keeps the texels where they are
  texels.bytes = std::move(file);
  return contents;
}

}  // namespace engine
