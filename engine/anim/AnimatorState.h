#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorPose.h"
#include "engine/anim/Curve.h"

namespace engine {

struct AnimatorKey {
  float time = 0;
  float value = 0;
  Curve curve = Curve::Linear();
};

/// One keyed property of a state.
struct AnimatorCurve {
  AnimatedProperty property = AnimatedProperty::PositionX;
  std::vector<AnimatorKey> keys{};  // sorted by time
  float Sample(float time) const;
};

/// A named state of an animator ("Base Layer.CameraShake"): curves over `duration` seconds,
/// looping or played once. A state played once holds its last values, or moves on to `next`.
struct AnimatorState {
  std::string name{};
  float duration = 0;
  bool loop = false;
  std::string next{};
  std::vector<AnimatorCurve> curves{};

  /// Adds (or replaces) the curve of a property; keys are sorted by time. Returns *this to chain.
  AnimatorState& Key(AnimatedProperty property, std::vector<AnimatorKey> keys);
  /// The state to play when this one, played once, ends.
  AnimatorState& Then(std::string nextState);
  AnimatorPose Sample(float time) const;
};

}  // namespace engine
