#pragma once
#include <string>
#include <string_view>

#include "engine/render/TextureCache.h"

namespace engine {

/// A look's name resolved once to its handle in a texture cache, and again only when the name
/// or the cache changes: what a renderer keeps so that a frame's draws need no lookup by name.
class LookBinding {
 public:
  TextureCache::Handle Resolve(TextureCache& cache, std::string_view name) {
    if (&cache != cache_ || name != name_) {
      cache_ = &cache;
      name_.assign(name);
      look_ = cache.Find(name);
    }
    return look_;
  }

 private:
  TextureCache* cache_ = nullptr;
  std::string name_;
  TextureCache::Handle look_ = nullptr;
};

}  // namespace engine
