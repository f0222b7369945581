#include "engine/anim/TrackEntry.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

TrackEntry::TrackEntry(int track, const Animation& animation, std::string animationName, bool loop_)
    : loop(loop_), animationEnd(animation.duration), track_(track), animation_(&animation),
      animationName_(std::move(animationName)) {}

float TrackEntry::AnimationTime() const {
  float length = animationEnd - animationStart;
  if (length <= 0) return animationStart;
  if (!loop) return animationStart + std::min(std::max(trackTime, 0.0f), length);
  float wrapped = std::fmod(trackTime, length);
  if (wrapped < 0) wrapped += length;
  // A loop that has just completed shows its last frame rather than jumping back to the first.
  if (wrapped == 0 && trackTime > 0) wrapped = length;
  return animationStart + wrapped;
}

float TrackEntry::MixAlpha() const {
  if (!mixingFrom_ || mixDuration <= 0) return 1;
  return Clamp01(mixTime_ / mixDuration);
}

}  // namespace engine
