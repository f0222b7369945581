#pragma once
#include "engine/core/Node.h"

namespace grainfall {

/// Builds the two scrolled screens of the main scene: the level-select map and the skins list.
class ListScreens {
 public:
  static void BuildLevels(engine::Node& screen);
  static void BuildSkins(engine::Node& screen);
};

}  // namespace grainfall
