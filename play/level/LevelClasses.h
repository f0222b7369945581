#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "play/level/Level.h"

namespace grainfall {

/// A fruit class that level data can name ("Corn"): its fruit type, where its copy is placed,
/// and how it reads its own settings from a level's entry into a template.
struct LevelClass {
  std::string name;
  Level::FruitType fruitType = Level::Corn;
  engine::Vec3 startPosition{0, 0.5f, 0};
  /// Reads the class's own fields of `entry` (errors go to the reader) and builds the template.
  std::function<engine::Template(const engine::DataReader& entry, const LevelSettings& settings)> read;
};

/// The fruit classes known to the level data, by name.
class LevelClasses {
 public:
  static void Register(LevelClass levelClass);
  static const LevelClass* Find(const std::string& name);
  /// "Corn, Pea, ..." for error messages.
  static std::string NamesList();
};

/// Registers every fruit class of the game (the fruits define it).
void RegisterFruitClasses();

}  // namespace grainfall
