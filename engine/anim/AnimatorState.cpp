/*
 * Builds keyed curves and evaluates them at a time in seconds. Sorting in Key is what lets a curve
 * find its surrounding keys by binary search.
 */
#include "engine/anim/AnimatorState.h"

#include <algorithm>

namespace engine {

float AnimatorCurve::Sample(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The early returns leave a time strictly between the first and last keys, so a key exists on
  // both sides. Linear keys 0 at 0 s and 0.2 at 0.1 s give 0.1 at 0.05 s.
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const AnimatorKey& k) { return t < k.time; });
  const AnimatorKey& a = *std::prev(after);
  const AnimatorKey& b = *after;
  float span = b.time - a.time;
  float p = span > 0 ? (time - a.time) / span : 1.0f;
  return Lerp(a.value, b.value, a.curve.Ease(p));
}

AnimatorState& AnimatorState::Key(AnimatedProperty property, std::vector<AnimatorKey> keys) {
  // Stable, so keys sharing a time keep their given order.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const AnimatorKey& a, const AnimatorKey& b) { return a.time < b.time; });
  auto same = std::find_if(curves.begin(), curves.end(),
                           [property](const AnimatorCurve& c) { return c.property == property; });
  if (same != curves.end()) {
    same->keys = std::move(keys);
  } else {
    curves.push_back({property, std::move(keys)});
  }
  return *this;
}

AnimatorState& AnimatorState::Then(std::string nextState) {
  next = std::move(nextState);
  return *this;
}

AnimatorPose AnimatorState::Sample(float time) const {
  AnimatorPose pose;
  // A curve without keys still marks its property as keyed, with value 0.
  for (const AnimatorCurve& curve : curves) pose.Set(curve.property, curve.Sample(time));
  return pose;
}

}  // namespace engine
