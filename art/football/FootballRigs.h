#pragma once
#include <memory>

#include "engine/anim/SkeletonData.h"

namespace art {

/// The football ("football_ball"), 0.6 world units across: the bone "IK_rotate" carries the
/// pattern and is turned by the game to spin the ball; the shading (drawn in multiply blend) and
/// the rim sit on the bone "squash" above it and keep their light from the upper left. "hit"
/// squashes the ball as a foot or a head meets it.
class FootballRigs {
 public:
  static std::shared_ptr<const engine::SkeletonData> Ball();
};

}  // namespace art
