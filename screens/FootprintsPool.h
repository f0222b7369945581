#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Node;
}

namespace grainfall {

/// The prints a bird leaves, kept once they have faded and pressed again where the next foot comes
/// down: a run sets a foot down five times a second, and making and dropping a node each time has
/// the engine re-walk the scene for its per-class lists twice a step. A print is used again only
/// on the ground it was pressed into (it turns with that fruit) and once its SpriteFade has run
/// out; copies without one are left where they are, as plain copies of the template.
class FootprintsPool {
 public:
  explicit FootprintsPool(engine::Template print) : print(std::move(print)) {}

  /// A print at `position` (world), turned to `angle` (world degrees), on `ground` (null: the
  /// world): a faded one of that ground, or else a new copy. Null when the template makes none.
  engine::Node* Press(engine::Node* ground, engine::Vec3 position, float angle);

  explicit operator bool() const { return static_cast<bool>(print); }

 private:
  engine::Node* Reusable(engine::Node* ground);

  engine::Template print;
  std::vector<engine::Ref<engine::Node>> prints;  ///< in the order they were made
};

}  // namespace grainfall
