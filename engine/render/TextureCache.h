#pragma once
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/TextureBaker.h"
#include "engine/render/VectorArt.h"

namespace engine {

/// The looks the game registered, baked once per (look, pixel size) into textures of one device.
/// On a device that keeps no pixels (headless) nothing is rasterised: the textures only carry
/// their size, so headless runs stay fast and need no cairo work.
///
/// Renderers resolve a look's name once to a handle (Find, or a LookBinding) and ask by handle
/// each frame: no string is built or hashed per draw.
class TextureCache {
 public:
  /// One registered look and its bakes. Handles stay valid for the cache's life: registering the
  /// look again replaces its art and drops its bakes in place.
  struct Entry {
    VectorArt art;
    std::vector<std::pair<PixelSize, TexturePtr>> textures;
    /// Registered again with another drawing: baked afresh, never read from the disk cache.
    bool replaced = false;
    /// An opaque look's last shown size not baked yet, and how many requests in a row asked it.
    PixelSize unbakedSize{0, 0};
    int unbakedRequests = 0;
  };
  using Handle = Entry*;

  explicit TextureCache(RenderDevice& device) : device_(device) {}

  /// Adds or replaces a look; textures already baked from an older version are dropped.
  void Register(VectorArt art);
  bool Has(std::string_view name) const { return looks_.find(name) != looks_.end(); }
  /// The look's handle; an unknown look is logged once and answers nullptr.
  Handle Find(std::string_view name);
  /// The look's texture at that pixel size, baked on first use; nullptr for a null handle.
  TexturePtr Get(Handle look, PixelSize size);
  /// The look's texture for a picture shown `pixels` large: ordinary looks at the ladder step
  /// at or above it (squash and stretch reuse a few bakes), opaque full-bleed looks at exactly
  /// that size so that they are copied, not scaled. An opaque look whose size is moving (a
  /// zoom) is shown from a near bake, scaled, and baked again only once it rests at a new size,
  /// which replaces the sizes it passed through.
  TexturePtr GetShown(Handle look, Vec2 pixels);
  /// By name (resolved on each call: for tools and one-off draws).
  TexturePtr Get(std::string_view name, PixelSize size) { return Get(Find(name), size); }
  /// Same, for art that need not be registered (it is cached under its name).
  TexturePtr Get(const VectorArt& art, PixelSize size);

  /// The ladder step at or above a pixel length: powers of 2^(1/4), at least 4.
  static int LadderStep(float pixels);

  /// Number of bakes so far (rasterisations on a device that keeps pixels).
  int BakeCount() const { return bakeCount_; }
  size_t TextureCount() const;
  /// Drops every texture (they are rebuilt on the next Get).
  void Clear();
  RenderDevice& Device() const { return device_; }

 private:
  TexturePtr Bake(Entry& look, PixelSize size);
  TexturePtr ShownOpaque(Entry& look, PixelSize exact, Vec2 pixels);

  RenderDevice& device_;
  std::map<std::string, Entry, std::less<>> looks_;
  std::unordered_set<std::string> reportedMissing_;
  std::unordered_set<std::string> reportedTranslucent_;
  int bakeCount_ = 0;
};

}  // namespace engine
