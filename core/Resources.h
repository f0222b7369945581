#pragma once
#include <string>

#include "engine/core/Template.h"

namespace grainfall {

/// The game's resources loaded by name: templates of managers (named after their types), of
/// levels and of seeds. Filled once by the scene registration; read on first use.
class Resources {
 public:
  /// Adds or replaces the template known by `name`.
  static void Register(const std::string& name, engine::Template t);
  /// The template known by `name`, or null when there is none. The pointer stays valid until
  /// the next Register or Clear.
  static const engine::Template* Load(const std::string& name);
  static void Clear();
};

}  // namespace grainfall
