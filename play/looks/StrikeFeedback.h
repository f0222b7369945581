#pragma once
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace grainfall {

class Level;
class Seed;

/// What a strike looks and sounds like beyond its rules: a good peck pops the seed off with
/// squash and stretch and a few crumbs, makes the fruit give and the view nudge; a strike that
/// reaches nothing puffs where the beak struck. Nothing here changes a rule or draws from the
/// game's shared random generator.
class StrikeFeedback {
 public:
  /// Before the seed is eaten: its look is still where it sat.
  static void GoodPeck(Seed& seed, Level& level);
  /// A strike that reached nothing, at the beak's point. `quiet`: the fruit's own knock says it.
  static void Miss(engine::Node& owner, engine::Vec3 beak, bool quiet);
};

}  // namespace grainfall
