#include "engine/render/BakedLookFiles.h"

#include <bit>
#include <cstring>
#include <string>

#include "engine/core/DiskCache.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Raise it when the stored form or the baking itself changes shape.
constexpr uint64_t kFileLayout = 3;
// After the texels: the coverage cells, then byte order, opaqueness, two spare bytes and the
// number of cells (little-endian). The texels come first so that they are used where they were
// read, the rest cut off.
constexpr size_t kTrailerSize = 8;

std::string FileName(const VectorArt& art, PixelSize size) {
  return "look-" + art.name + "@" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

size_t TexelBytes(PixelSize size) { return static_cast<size_t>(size.width) * size.height * 4; }

Bytes FileBytes(const PreparedTexture& texels) {
  const std::span<const uint8_t> cells = texels.coverage ? texels.coverage->CellBytes() : std::span<const uint8_t>();
  Bytes file(texels.bytes.size() + cells.size() + kTrailerSize);
  uint8_t* at = file.data();
  if (!texels.bytes.empty()) std::memcpy(at, texels.bytes.data(), texels.bytes.size());
  at += texels.bytes.size();
  if (!cells.empty()) std::memcpy(at, cells.data(), cells.size());
  at += cells.size();
  const auto count = static_cast<uint32_t>(cells.size());
  const uint8_t trailer[kTrailerSize] = {static_cast<uint8_t>(texels.order), texels.opaque ? uint8_t{1} : uint8_t{0}, 0, 0,
                                         static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8),
                                         static_cast<uint8_t>(count >> 16), static_cast<uint8_t>(count >> 24)};
  std::memcpy(at, trailer, kTrailerSize);
  return file;
}

// The texels a file holds, or nullopt when its contents do not add up (a fault is then logged).
std::optional<PreparedTexture> FromFileBytes(Bytes file, PixelSize size, const RenderDevice& device) {
  const size_t texelBytes = TexelBytes(size);
  if (file.size() < texelBytes + kTrailerSize) return std::nullopt;
  const uint8_t* trailer = file.data() + file.size() - kTrailerSize;
  const uint32_t count = static_cast<uint32_t>(trailer[4]) | static_cast<uint32_t>(trailer[5]) << 8 |
                         static_cast<uint32_t>(trailer[6]) << 16 | static_cast<uint32_t>(trailer[7]) << 24;
  if (file.size() != texelBytes + count + kTrailerSize || trailer[1] > 1) return std::nullopt;
  PreparedTexture texels;
  texels.width = size.width;
  texels.height = size.height;
  texels.opaque = trailer[1] == 1;
  texels.order = static_cast<TexelOrder>(trailer[0]);
  if (texels.order != device.StaticOrder(texels.opaque)) return std::nullopt;
  if (count > 0) {
    texels.coverage = TextureCoverage::FromCellBytes(size.width, size.height, {file.data() + texelBytes, count});
    if (!texels.coverage) return std::nullopt;
  }
  file.resize(texelBytes);  // shrinking keeps the texels where they are
  texels.bytes = std::move(file);
  return texels;
}

}  // namespace

uint64_t BakedLookFiles::KeyFor(const VectorArt& art, PixelSize size, const RenderDevice& device) {
  uint64_t key = DiskCache::Hash(art.name, kFileLayout);
  const uint64_t shape[] = {static_cast<uint64_t>(size.width),
                            static_cast<uint64_t>(size.height),
                            std::bit_cast<uint32_t>(art.designSize.x),
                            std::bit_cast<uint32_t>(art.designSize.y),
                            art.opaque ? 1u : 0u,
                            static_cast<uint64_t>(device.StaticOrder(true)),
                            static_cast<uint64_t>(device.StaticOrder(false)),
                            device.KeepsPixels() ? 1u : 0u};
  for (uint64_t word : shape) key = DiskCache::Hash(std::string_view(reinterpret_cast<const char*>(&word), sizeof word), key);
  return key;
}

PreparedTexture BakedLookFiles::BakeOrLoad(const VectorArt& art, PixelSize size, const RenderDevice& device) {
  auto bake = [&] {
    const Image image = TextureBaker::Bake(art, size.width, size.height);
    return device.Prepare(image.width, image.height, image.pixels);
  };
  if (!DiskCache::Enabled()) return bake();
  const std::string name = FileName(art, size);
  const uint64_t key = KeyFor(art, size, device);
  if (std::optional<Bytes> cached = DiskCache::LoadBytes(name, key)) {
    if (std::optional<PreparedTexture> texels = FromFileBytes(std::move(*cached), size, device)) return std::move(*texels);
    Log::Info("cache: the baked look '" + name + "' does not add up; baking it again");
  }
  PreparedTexture texels = bake();
  if (texels.width == size.width && texels.height == size.height && texels.bytes.size() == TexelBytes(size))
    DiskCache::Store(name, key, FileBytes(texels));
  return texels;
}

}  // namespace engine
