#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "play/level/Level.h"

namespace grainfall {

/// One of the 260 level templates, with what menus ask of a level without making it.
struct LevelEntry {
  engine::Template levelTemplate;
  std::string className;
  Level::FruitType fruitType = Level::Corn;
  bool hasFog = false;
  engine::Vec3 startPosition{0, 0.5f, 0};
};

}  // namespace grainfall
