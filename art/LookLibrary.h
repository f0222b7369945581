#pragma once
#include <string_view>
#include <vector>

#include "art/Look.h"
#include "engine/render/TextureCache.h"

namespace art {

/// Every look of the game by id ("corn/seed_good", "seeds/bomb", "hud/star_full", ...), made
/// once on first use. The ids and sizes are listed in art/LOOKS.md.
class LookLibrary {
 public:
  static const std::vector<Look>& All();
  /// The look of that id, or nullptr.
  static const Look* Find(std::string_view id);
  /// Registers every look with the cache (baked lazily by the cache at the size it is shown).
  static void RegisterAll(engine::TextureCache& cache);
};

/// Registers every look of the game with the texture cache.
inline void RegisterLooks(engine::TextureCache& cache) { LookLibrary::RegisterAll(cache); }

}  // namespace art
