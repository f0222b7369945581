#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace art {

/// Every rig of the game by name ("bird", "worm", "ufo", "seed_respawn", ...), each built once on
/// first request and shared read-only. Names and their animations are listed in art/LOOKS.md.
class RigLibrary {
 public:
  /// The named rig; nullptr, with a warning, for an unknown name.
  static std::shared_ptr<const engine::SkeletonData> Find(std::string_view name);
  static const std::vector<std::string>& Names();
};

}  // namespace art
