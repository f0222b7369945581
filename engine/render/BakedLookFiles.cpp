#include "engine/render/BakedLookFiles.h"

#include <bit>
#include <string>

#include "engine/core/DiskCache.h"

namespace engine {
namespace {

// Raise it when the stored form or the baking itself changes shape.
constexpr uint64_t kFileLayout = 2;

std::string FileName(const VectorArt& art, PixelSize size) {
  return "look-" + art.name + "@" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace

uint64_t BakedLookFiles::KeyFor(const VectorArt& art, PixelSize size) {
  uint64_t key = DiskCache::Hash(art.name, kFileLayout);
  const uint64_t shape[] = {static_cast<uint64_t>(size.width), static_cast<uint64_t>(size.height),
                            std::bit_cast<uint32_t>(art.designSize.x), std::bit_cast<uint32_t>(art.designSize.y),
                            art.opaque ? 1u : 0u};
  for (uint64_t word : shape) key = DiskCache::Hash(std::string_view(reinterpret_cast<const char*>(&word), sizeof word), key);
  return key;
}

Image BakedLookFiles::BakeOrLoad(const VectorArt& art, PixelSize size) {
  if (!DiskCache::Enabled()) return TextureBaker::Bake(art, size.width, size.height);
  const std::string name = FileName(art, size);
  const uint64_t key = KeyFor(art, size);
  const size_t bytes = static_cast<size_t>(size.width) * size.height * 4;
  if (std::optional<std::vector<uint8_t>> cached = DiskCache::Load(name, key); cached && cached->size() == bytes) {
    Image image;
    image.width = size.width;
    image.height = size.height;
    image.channels = 4;
    image.pixels = std::move(*cached);
    return image;
  }
  Image image = TextureBaker::Bake(art, size.width, size.height);
  if (image.width == size.width && image.height == size.height && image.channels == 4) DiskCache::Store(name, key, image.pixels);
  return image;
}

}  // namespace engine
