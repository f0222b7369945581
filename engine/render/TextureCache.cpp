#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"

namespace engine {

std::string TextureCache::Key(const std::string& name, PixelSize size) {
  return name + "@" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

void TextureCache::Register(VectorArt art) {
  const std::string prefix = art.name + "@";
  std::erase_if(textures_, [&](const auto& entry) { return entry.first.starts_with(prefix); });
  std::string name = art.name;
  looks_.insert_or_assign(std::move(name), std::move(art));
}

TexturePtr TextureCache::Get(const std::string& name, PixelSize size) {
  auto look = looks_.find(name);
  if (look == looks_.end()) {
    if (reportedMissing_.insert(name).second) Log::Warning("no look named '" + name + "' is registered");
    return nullptr;
  }
  return Get(look->second, size);
}

TexturePtr TextureCache::Get(const VectorArt& art, PixelSize size) {
  const std::string key = Key(art.name, size);
  if (auto found = textures_.find(key); found != textures_.end()) return found->second;
  TexturePtr texture;
  if (device_.KeepsPixels()) {
    ++bakeCount_;
    texture = device_.CreateTexture(TextureBaker::Bake(art, size.width, size.height));
  } else {
    texture = device_.CreateTexture(size.width, size.height, {});
  }
  if (texture) textures_.emplace(key, texture);
  return texture;
}

}  // namespace engine
