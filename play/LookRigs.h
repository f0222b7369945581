#pragma once
#include <memory>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace grainfall {

/// The rigs the play code attaches by name ("bird", "worm", "tutorial_card", ...), from the art.
class LookRigs {
 public:
  /// The named rig, shared read-only; nullptr (with one warning per name) when the art has none.
  static std::shared_ptr<const engine::SkeletonData> Find(std::string_view name);
};

}  // namespace grainfall
