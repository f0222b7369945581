#pragma once
#include <optional>
#include <string_view>

#include "engine/render/ParticleSystem.h"

namespace grainfall {

/// The particle effects the play code plays by name: "pshik" (a seed or gold worm eaten),
/// "wormPshik" (a plain worm), "badPshik" (a gun destroys a bad seed), "dust" (a miss),
/// "peckCrumbs" (bits flung off with a pecked seed), "missPuff" and "missDust" (a strike that
/// reached nothing), "fruitParts" and "fruitParts2" (pieces and sparkles flying at victory).
class LookEffects {
 public:
  /// Sorting order of effect particles: over the fruit and the bird, under the fog.
  static constexpr int kSortingOrder = 50;

  /// The settings of the named effect; nothing for an unknown name. `fruit` ("corn") picks the
  /// pieces of the victory debris.
  static std::optional<engine::ParticleSettings> Settings(std::string_view name, std::string_view fruit = "corn");
};

}  // namespace grainfall
