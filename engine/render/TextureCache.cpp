#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DiskCache.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// An opaque look whose shown size keeps changing falls back to the ladder after this many exact
// bakes, so an animated size never bakes every frame.
constexpr size_t kMaxExactSizes = 4;

// Part of every cache key: raise it when the cached form or the baking itself changes shape.
constexpr uint64_t kCacheLayout = 1;

std::string CacheName(const VectorArt& art, PixelSize size) {
  return "look-" + art.name + "@" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

/// The look's pixels from the disk cache, else baked (and stored there for the next start).
Image BakeOrLoad(const VectorArt& art, PixelSize size) {
  if (!DiskCache::Enabled()) return TextureBaker::Bake(art, size.width, size.height);
  const std::string name = CacheName(art, size);
  const uint64_t key = DiskCache::Hash(name, kCacheLayout);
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

int ExactSide(float pixels) {
  if (!(pixels >= 1)) return 1;
  return std::min(static_cast<int>(std::lround(pixels)), 4096);
}

}  // namespace

int TextureCache::LadderStep(float pixels) {
  if (!(pixels > 4)) return 4;
  float step = std::pow(2.0f, std::ceil(std::log2(pixels) * 4.0f - 1e-3f) / 4.0f);
  return std::min(static_cast<int>(std::ceil(step - 1e-3f)), 4096);
}

void TextureCache::Register(VectorArt art) {
  auto found = looks_.find(art.name);
  if (found != looks_.end()) {
    found->second.art = std::move(art);
    found->second.textures.clear();
    return;
  }
  std::string name = art.name;
  looks_.emplace(std::move(name), Entry{std::move(art), {}});
}

TextureCache::Handle TextureCache::Find(std::string_view name) {
  auto look = looks_.find(name);
  if (look != looks_.end()) return &look->second;
  if (reportedMissing_.emplace(name).second) Log::Warning("no look named '" + std::string(name) + "' is registered");
  return nullptr;
}

TexturePtr TextureCache::Get(Handle look, PixelSize size) {
  if (look == nullptr) return nullptr;
  for (const auto& [baked, texture] : look->textures)
    if (baked.width == size.width && baked.height == size.height) return texture;
  return Bake(*look, size);
}

TexturePtr TextureCache::GetShown(Handle look, Vec2 pixels) {
  if (look == nullptr) return nullptr;
  const PixelSize exact{ExactSide(pixels.x), ExactSide(pixels.y)};
  if (look->art.opaque) {
    for (const auto& [baked, texture] : look->textures)
      if (baked.width == exact.width && baked.height == exact.height) return texture;
    if (look->textures.size() < kMaxExactSizes) return Bake(*look, exact);
  }
  return Get(look, {LadderStep(pixels.x), LadderStep(pixels.y)});
}

TexturePtr TextureCache::Get(const VectorArt& art, PixelSize size) {
  auto found = looks_.find(art.name);
  if (found == looks_.end()) found = looks_.emplace(art.name, Entry{art, {}}).first;
  return Get(&found->second, size);
}

TexturePtr TextureCache::Bake(Entry& look, PixelSize size) {
  TexturePtr texture;
  if (device_.KeepsPixels()) {
    ++bakeCount_;
    texture = device_.CreateTexture(BakeOrLoad(look.art, size));
    if (texture && look.art.opaque && !texture->IsOpaque() && reportedTranslucent_.insert(look.art.name).second)
      Log::Warning("look '" + look.art.name + "' is marked opaque but has see-through pixels: it is blended");
  } else {
    texture = device_.CreateTexture(size.width, size.height, {});
    // Nothing to look at headless: the art's word stands, so headless draws as a window would.
    if (texture) texture->SetOpaque(look.art.opaque);
  }
  if (texture) look.textures.emplace_back(size, texture);
  return texture;
}

size_t TextureCache::TextureCount() const {
  size_t count = 0;
  for (const auto& [name, look] : looks_) count += look.textures.size();
  return count;
}

void TextureCache::Clear() {
  for (auto& [name, look] : looks_) look.textures.clear();
}

}  // namespace engine
