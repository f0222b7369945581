#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/BakedLookFiles.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Requests in a row at one size after which an opaque look counts as resting there (about a
// quarter of a second of frames): only then is it baked at that size.
constexpr int kRestingRequests = 15;
// A bake this close to the shown size (each side within this fraction) stands in while it moves.
constexpr float kNearBakeFraction = 0.1f;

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
    // Another drawing under a name already used: the files the first one left are not its own.
    found->second.replaced = true;
    found->second.unbakedRequests = 0;
    return;
  }
  std::string name = art.name;
  Entry entry;
  entry.art = std::move(art);
  looks_.emplace(std::move(name), std::move(entry));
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
  if (look->art.opaque) return ShownOpaque(*look, {ExactSide(pixels.x), ExactSide(pixels.y)}, pixels);
  return Get(look, {LadderStep(pixels.x), LadderStep(pixels.y)});
}

TexturePtr TextureCache::ShownOpaque(Entry& look, PixelSize exact, Vec2 pixels) {
  for (const auto& [baked, texture] : look.textures)
    if (baked == exact) return texture;
  if (look.textures.empty()) return Bake(look, exact);  // first shown: most pictures never move
  if (exact == look.unbakedSize) {
    ++look.unbakedRequests;
  } else {
    look.unbakedSize = exact;
    look.unbakedRequests = 1;
  }
  if (look.unbakedRequests >= kRestingRequests) {
    // Came to rest at a new size: that bake replaces the ones made on the way.
    look.textures.clear();
    look.unbakedRequests = 0;
    return Bake(look, exact);
  }
  // Still moving: a bake near the shown size, scaled, rather than a full bake at every size.
  const TexturePtr* nearest = nullptr;
  float nearestGap = kNearBakeFraction;
  for (const auto& [baked, texture] : look.textures) {
    const float gap = std::max(std::fabs(static_cast<float>(baked.width) - pixels.x) / std::max(pixels.x, 1.0f),
                               std::fabs(static_cast<float>(baked.height) - pixels.y) / std::max(pixels.y, 1.0f));
    if (gap <= nearestGap) {
      nearestGap = gap;
      nearest = &texture;
    }
  }
  if (nearest != nullptr) return *nearest;
  return Get(&look, {LadderStep(pixels.x), LadderStep(pixels.y)});
}

TexturePtr TextureCache::Get(const VectorArt& art, PixelSize size) {
  auto found = looks_.find(art.name);
  if (found == looks_.end()) {
    Entry entry;
    entry.art = art;
    found = looks_.emplace(art.name, std::move(entry)).first;
  }
  return Get(&found->second, size);
}

TexturePtr TextureCache::Bake(Entry& look, PixelSize size) {
  TexturePtr texture;
  if (device_.KeepsPixels()) {
    ++bakeCount_;
    if (look.replaced) {
      const Image image = TextureBaker::Bake(look.art, size.width, size.height);
      texture = device_.CreateTexture(image);
    } else {
      texture = device_.CreateTexture(BakedLookFiles::BakeOrLoad(look.art, size, device_));
    }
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
