#pragma once
#include "engine/anim/SkeletonBuilder.h"

namespace art {

/// The bird's poses off the level: menu idles ("idle1", "idle2", "shop", "idle_ak47", ...), the
/// final screen's "dance1".."dance5" and "fail1".."fail5", the daily bonus ("bonus_idle",
/// "bonus_eat") and the chicks of the feeding mode ("small_idle", "small_run", "small_eat", ...),
/// which leave the head bone "IK" free for the game to steer.
class BirdMenuAnimations {
 public:
  static void AddTo(engine::SkeletonBuilder& b);
};

}  // namespace art
