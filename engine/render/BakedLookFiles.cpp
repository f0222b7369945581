/*
 * Supplies a look's texels from the disk cache, or rasterises the drawing and lets the device
 * prepare the pixels. BakeOrLoad finds a file by name and key, decodes it and compares its size
 * with the one asked for; a failure at any step leads to a fresh bake, which is then stored.
 */
#include "engine/render/BakedLookFiles.h"

#include <bit>
#include <string>

#include "engine/core/DiskCache.h"
#include "engine/core/Log.h"
#include "engine/render/TexelFile.h"

namespace engine {
namespace {

// Raise it when the stored form or the baking itself changes shape.
constexpr uint64_t kFileLayout = 4;

// The size is part of the name, so a look "rock" at 64 by 128 is "look-rock@64x128", apart from
// its other sizes.
std::string FileName(const VectorArt& art, PixelSize size) {
  return "look-" + art.name + "@" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Four bytes per texel, so 64 by 128 needs 32768. The cast comes first so that the product is
// formed in size_t.
size_t TexelBytes(PixelSize size) { return static_cast<size_t>(size.width) * size.height * 4; }

}  // namespace

uint64_t BakedLookFiles::KeyFor(const VectorArt& art, PixelSize size, const RenderDevice& device) {
  uint64_t key = DiskCache::Hash(art.name, kFileLayout);
  // Each field is widened to 64 bits, so every round hashes eight bytes with no padding. Floats go
  // in by their bits, so the smallest change of design size changes the input.
  const uint64_t shape[] = {static_cast<uint64_t>(size.width),
                            static_cast<uint64_t>(size.height),
                            std::bit_cast<uint32_t>(art.designSize.x),
                            std::bit_cast<uint32_t>(art.designSize.y),
                            art.opaque ? 1u : 0u,
                            static_cast<uint64_t>(device.StaticOrder(true)),
                            static_cast<uint64_t>(device.StaticOrder(false)),
                            device.KeepsPixels() ? 1u : 0u};
  // Each hash seeds the next, which makes the order count: 64 by 128 and 128 by 64 are different
  // inputs.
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
    std::optional<TexelFile::Contents> file = TexelFile::Decode(std::move(*cached), device);
    if (file && file->texels.width == size.width && file->texels.height == size.height &&
        file->texels.bytes.size() == TexelBytes(size))
      return std::move(file->texels);
    Log::Info("cache: the baked look '" + name + "' does not add up; baking it again");
  }
  PreparedTexture texels = bake();
  // The same test as on loading: a result that fails it would be rejected and baked again at each
  // start, so it is returned without being stored.
  if (texels.width == size.width && texels.height == size.height && texels.bytes.size() == TexelBytes(size))
    DiskCache::Store(name, key, TexelFile::Encode(texels));
  return texels;
}

}  // namespace engine
