/*
 * Builds in code the scale and rotation animations behind the score's and the combo's pops. Each
 * accessor keeps its controller in a function-local static, so the first call builds it and later
 * calls share the same read-only object. The state names must match those FeedingHud plays.
 */
#include "modes/FeedingHudAnimators.h"

#include <string>

namespace grainfall {

using engine::AnimatedProperty;
using engine::AnimatorController;
using engine::Curve;

namespace {

std::shared_ptr<const AnimatorController> BuildScore() {
  auto c = std::make_shared<AnimatorController>("FeedingScore");
  const std::vector<engine::AnimatorKey> pop{{0, 1, Curve::EaseOut()}, {0.08f, 1.3f, Curve::EaseInOut()}, {0.25f, 1}};
  c->AddState("Base Layer.FeedScoreAdded", 0.25f, false).Key(AnimatedProperty::ScaleX, pop).Key(AnimatedProperty::ScaleY, pop);
  return c;
}

std::shared_ptr<const AnimatorController> BuildCombo() {
  auto c = std::make_shared<AnimatorController>("FeedingCombo");
  // Combo 0 shrinks the badge away; every higher combo pops it bigger and warmer.
  const std::vector<engine::AnimatorKey> gone{{0, 1, Curve::EaseIn()}, {0.3f, 0}};
  c->AddState("Base Layer.Combo0", 0.3f, false).Key(AnimatedProperty::ScaleX, gone).Key(AnimatedProperty::ScaleY, gone);
  for (int level = 1; level <= 8; ++level) {
    // The badge settles larger with the level and overshoots further: level 1 rests at 0.85 and
    // peaks near 1.10, level 8 rests at 1.2 and peaks near 1.88.
    const float rest = 0.8f + 0.05f * static_cast<float>(level);
    const float peak = rest * (1.25f + 0.04f * static_cast<float>(level));
    const std::vector<engine::AnimatorKey> pop{{0, 0.6f, Curve::EaseOut()}, {0.12f, peak, Curve::EaseInOut()}, {0.3f, rest}};
    // Odd levels swing in from 10 degrees and even ones from -10, so successive combos tilt
    // opposite ways.
    c->AddState("Base Layer.Combo" + std::to_string(level), 0.3f, false)
        .Key(AnimatedProperty::ScaleX, pop)
        .Key(AnimatedProperty::ScaleY, pop)
        .Key(AnimatedProperty::Rotation, {{0, -10.0f * static_cast<float>(level % 2 == 0 ? 1 : -1)}, {0.3f, 0}});
  }
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> FeedingHudAnimators::Score() {
  static const auto controller = BuildScore();
  return controller;
}

std::shared_ptr<const AnimatorController> FeedingHudAnimators::Combo() {
  static const auto controller = BuildCombo();
  return controller;
}

}  // namespace grainfall
