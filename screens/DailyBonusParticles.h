#pragma once
#include "engine/render/LookBinding.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Node;
class ParticleSystem;
struct ParticleSettings;
}  // namespace engine

namespace grainfall {

/// Draws the engine::ParticleSystem of its node on the UI canvas, so effects show over the
/// screens (the world cameras draw under every canvas). The system simulates in the node's own
/// space, that is in canvas units: sizes, speeds and gravity are given in canvas units too.
class DailyBonusParticles : public engine::Graphic {
 public:
  /// A child of `parent` named `name` emitting with `settings` (made local to the node), drawn by
  /// a DailyBonusParticles. Returns the system.
  static engine::ParticleSystem& Make(engine::Node& parent, const std::string& name, engine::Vec2 position,
                                      engine::ParticleSettings settings);

  void Paint(engine::UiPainter& painter) const override;
  bool HitTest(engine::Vec2) const override { return false; }

 private:
  mutable engine::LookBinding binding_;  ///< the particles' look, resolved once in the painter's cache
};

}  // namespace grainfall
