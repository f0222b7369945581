#pragma once
#include "engine/anim/SkeletonBuilder.h"

namespace art {

/// The bird's moves during a level: the runs ("run", "run_water", "run_ak47", ...), the strikes
/// ("jump", "jump_empty", "run_ak47_attack", ...) and the failures ("jump_fail", "jump_fly",
/// "run_ak47_fail", ...). Gun strikes play on a track of their own over the run, so they key only
/// the weapon, its muzzle flash and the eyes, which the runs leave alone.
class BirdPlayAnimations {
 public:
  static void AddTo(engine::SkeletonBuilder& b);
};

}  // namespace art
