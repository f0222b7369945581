#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/RenderDevice.h"
#include "engine/render/TextureBaker.h"
#include "engine/render/VectorArt.h"

namespace engine {

/// The looks the game registered, baked once per (look name, pixel size) into textures of one
/// device. On a device that keeps no pixels (headless) nothing is rasterised: the textures only
/// carry their size, so headless runs stay fast and need no cairo work.
class TextureCache {
 public:
  explicit TextureCache(RenderDevice& device) : device_(device) {}

  /// Adds or replaces a look; textures already baked from an older version are dropped.
  void Register(VectorArt art);
  bool Has(const std::string& name) const { return looks_.contains(name); }
  /// The look's texture at that pixel size, baked on first use. An unknown look is logged once
  /// and answers nullptr.
  TexturePtr Get(const std::string& name, PixelSize size);
  /// Same, for art that need not be registered (it is cached under its name).
  TexturePtr Get(const VectorArt& art, PixelSize size);

  /// Number of bakes so far (rasterisations on a device that keeps pixels).
  int BakeCount() const { return bakeCount_; }
  size_t TextureCount() const { return textures_.size(); }
  /// Drops every texture (they are rebuilt on the next Get).
  void Clear() { textures_.clear(); }
  RenderDevice& Device() const { return device_; }

 private:
  static std::string Key(const std::string& name, PixelSize size);

  RenderDevice& device_;
  std::unordered_map<std::string, VectorArt> looks_;
  std::unordered_map<std::string, TexturePtr> textures_;
  std::unordered_set<std::string> reportedMissing_;
  int bakeCount_ = 0;
};

}  // namespace engine
