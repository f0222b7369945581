#pragma once
#include "engine/anim/SkeletonBuilder.h"

namespace art {

/// The bird's moves in the football mode: waiting for the ball ("football_idle"), looking up at
/// a ball coming onto the head ("football_look_up"), the kicks to either side, low and high
/// ("kick_left", "kick_right", and "kick_high_left", "kick_high_right", which are headers), the tilt scrubbed by the
/// balance from full left (start) to full right (end) ("balance_tilt"), the little bump of a
/// ball landing on the head ("head_catch", on a track over the tilt) and the sad drop
/// ("football_drop"). The bird faces right: a kick to the left is a back-heel.
class BirdFootballAnimations {
 public:
  static void AddTo(engine::SkeletonBuilder& b);
};

}  // namespace art
