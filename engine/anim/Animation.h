#pragma once
#include <string>
#include <vector>

#include "engine/anim/Timeline.h"

namespace engine {

class Skeleton;

/// A named event keyed in an animation, delivered to the animation state's event callback.
struct AnimationEvent {
  float time = 0;
  std::string name{};
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue{};
};

/// One animation of a rig: timelines over bones and slots plus events, `duration` seconds long.
/// Plain data once built; shared by every skeleton of the rig.
struct Animation {
  std::string name{};
  float duration = 0;
  std::vector<RotateTimeline> rotates{};
  std::vector<VectorTimeline> translates{};
  std::vector<VectorTimeline> scales{};
  std::vector<ColorTimeline> colors{};
  std::vector<AttachmentTimeline> attachments{};
  std::vector<AnimationEvent> events{};  // sorted by time

  /// Poses the properties this animation keys at `time` (animation seconds), blending from the
  /// current pose by `alpha` (1 = fully this animation). Properties it does not key are untouched.
  void Apply(Skeleton& skeleton, float time, float alpha) const;

  /// Moves the properties this animation keys, except those `keeper` keys too, back towards the
  /// setup pose by `alpha` (used when another animation takes over a track).
  void ResetToSetup(Skeleton& skeleton, const Animation* keeper, float alpha) const;

  bool KeysBoneRotation(int bone) const;
  bool KeysBoneTranslation(int bone) const;
  bool KeysBoneScale(int bone) const;
  bool KeysSlotColor(int slot) const;
  bool KeysSlotAttachment(int slot) const;
};

}  // namespace engine
