#pragma once
#include <memory>

#include "art/LookSet.h"
#include "engine/anim/SkeletonData.h"

namespace art {

/// The blackberry under its ring of drupelets: "blackberry/middle" (the dark glossy berry) and
/// "blackberry/middle_second" (the green calyx behind it), both scaled by twice the radius; and
/// "blackberry/bud", the green bud a drupelet grows back from. The rig "blackberry_respawn"
/// ("respawn", 5.83333 s) swells the bud in the empty socket into a ripe drupelet.
class BlackBerryLooks {
 public:
  static void AddTo(LookSet& set);
  /// The blackberry's mark on the level select, in a 200 × 200 box.
  static void DrawMark(engine::Canvas2D& c);
  static std::shared_ptr<const engine::SkeletonData> RespawnRig();
};

}  // namespace art
