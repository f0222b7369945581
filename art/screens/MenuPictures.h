#pragma once
#include <string>

namespace engine {
class TextureCache;
}

namespace grainfall {

/// The pictures of the menus: button icons, the bird in each skin, fruit marks of the level
/// blocks and the house-ad pictures.
class MenuPictures {
 public:
  static void Register(engine::TextureCache& cache);
  /// Is there a bird picture for this skin name?
  static bool HasBird(const std::string& skin);
};

}  // namespace grainfall
