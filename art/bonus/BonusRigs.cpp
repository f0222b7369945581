/*
 * Builds two pieces of animation data: a jointed bundle of five worms tied with a bow, and the
 * states of a popup that shows a gain. The bundle is set up first as bones, slots and regions,
 * then as four clips whose keys refer to the bones by name. Whole-bundle motion sits on one parent
 * bone, while the worms add their own swing on top. Both methods return shared read-only data and
 * leave playing it to the caller.
 */
#include "art/bonus/BonusRigs.h"

#include <array>
#include <string>

#include "art/bonus/BonusLooks.h"
#include "engine/anim/SkeletonBuilder.h"

namespace art {

using engine::AnimatedProperty;
using engine::AnimatorKey;
using engine::Curve;
using engine::SkeletonBuilder;

namespace {

constexpr Curve kIn = Curve::EaseIn();
constexpr Curve kOut = Curve::EaseOut();
constexpr Curve kInOut = Curve::EaseInOut();
// The control height of 1.5 carries this curve about 8 percent past its target before it settles
// back.
constexpr Curve kBack = Curve::Bezier(0.3f, 1.5f, 0.6f, 1.0f);

struct WormPlace {
  float x, y, angle;
};
/// Outer worms first so the middle one draws over them; the bow goes over all.
constexpr std::array<WormPlace, 5> kWorms{{{-70, 24, 30}, {70, 24, -30}, {-34, 30, 14}, {34, 30, -14}, {0, 34, 0}}};

std::string WormBone(size_t i) { return "worm" + std::to_string(i); }

}  // namespace

std::shared_ptr<const engine::SkeletonData> BonusRigs::WormBundle() {
  SkeletonBuilder b("worm_bundle");
  b.Bone("root", "", 0, 0).Bone("bundle", "root", 0, 0);
  for (size_t i = 0; i < kWorms.size(); ++i) b.Bone(WormBone(i), "bundle", kWorms[i].x, kWorms[i].y, kWorms[i].angle);
  b.Bone("bow", "bundle", 0, 70);
  for (size_t i = 0; i < kWorms.size(); ++i) b.Slot(WormBone(i), WormBone(i), "worm");
  b.Slot("bow", "bow", "bow");
  // Each worm stands on its bone: the bone sits at the worm's tail.
  for (size_t i = 0; i < kWorms.size(); ++i) b.Region(WormBone(i), "worm", BonusLooks::kWorm, 0, 118, 100, 236);
  // 240 by 136 is 0.8 of the ribbon's 300 by 170 picture, so the bow keeps its proportions.
  b.Region("bow", "bow", BonusLooks::kRibbon, 0, 0, 240, 136);

  // The bundle drops from 620 to its place in 0.38 s, stretched tall, flattens to 1.3 by 0.7 at
  // 0.48 s, rebounds and rests at 0.8 s. The worms swing out only after the landing.
  b.Animation("appear", 0.8f);
  b.Translate("bundle", {{0, 0, 620, kIn}, {0.38f, 0, 0}, {0.8f, 0, 0}});
  b.Scale("bundle",
          {{0, 0.8f, 1.2f}, {0.38f, 0.9f, 1.15f, kOut}, {0.48f, 1.3f, 0.7f, kBack}, {0.64f, 0.92f, 1.1f, kInOut},
           {0.8f, 1, 1}});
  for (size_t i = 0; i < kWorms.size(); ++i) {
    const float side = kWorms[i].x < 0 ? 1.0f : -1.0f;
    b.Rotate(WormBone(i), {{0, 0}, {0.38f, 0}, {0.5f, 14 * side, kOut}, {0.66f, -6 * side, kInOut}, {0.8f, 0}});
  }

  b.Animation("idle", 1.6f);
  b.Scale("bundle", {{0, 1, 1, kInOut}, {0.8f, 1.03f, 0.97f, kInOut}, {1.6f, 1, 1}});
  for (size_t i = 0; i < kWorms.size(); ++i) {
    // Neighbours wriggle out of step, so the bundle never moves as one block.
    const float phase = 0.2f * static_cast<float>(i);
    // The middle worm swings less. It is found by being last in kWorms, so a reordering there must
    // keep it last.
    const float swing = i == kWorms.size() - 1 ? 7.0f : 9.0f;
    b.Rotate(WormBone(i), {{0, 0, kInOut}, {0.4f + phase, swing, kInOut}, {1.2f, -swing * 0.6f, kInOut}, {1.6f, 0}});
    b.Scale(WormBone(i), {{0, 1, 1, kInOut}, {0.6f + phase * 0.5f, 0.95f, 1.06f, kInOut}, {1.6f, 1, 1}});
  }

  b.Animation("hit", 0.3f);
  b.Scale("bundle", {{0, 1, 1, kOut}, {0.07f, 1.22f, 0.8f, kInOut}, {0.18f, 0.94f, 1.06f, kInOut}, {0.3f, 1, 1}});
  b.Translate("bundle", {{0, 0, 0}, {0.07f, 0, -10}, {0.3f, 0, 0}});
  for (size_t i = 0; i < kWorms.size(); ++i) {
    // The middle worm, at x = 0, counts as a left one here and first turns by 12; in "appear" the
    // strict comparison sends it the other way, to -14.
    const float side = kWorms[i].x <= 0 ? 1.0f : -1.0f;
    b.Rotate(WormBone(i), {{0, 0}, {0.07f, 12 * side, kOut}, {0.2f, -5 * side, kInOut}, {0.3f, 0}});
  }

  // Swells to 1.18, then shrinks to 0.02 rather than 0. Unlike the other clips, it does not end at
  // the rest pose.
  b.Animation("hide", 0.5f);
  b.Scale("bundle", {{0, 1, 1, kOut}, {0.14f, 1.18f, 1.18f, kIn}, {0.5f, 0.02f, 0.02f}});
  b.Rotate("bundle", {{0, 0}, {0.14f, -6, kIn}, {0.5f, 25}});
  return b.Build();
}

std::shared_ptr<const engine::AnimatorController> BonusRigs::MoneyBarGain() {
  auto controller = std::make_shared<engine::AnimatorController>("MoneyBar");
  // At rest the popup is see-through; the bar also hides its pictures then. Scales never reach 0,
  // since a renderer may not cope with pictures shrunk to a point.
  controller->AddState("Base Layer.Idle", 0.1f, false)
      .Key(AnimatedProperty::ScaleX, {{0, 1}})
      .Key(AnimatedProperty::ScaleY, {{0, 1}})
      .Key(AnimatedProperty::ColorA, {{0, 0}});
  struct Gain {
    const char* state;
    float duration;
    float peak;    // the popup's size at its biggest
    float wobble;  // degrees of its swing
  };
  constexpr std::array<Gain, 4> gains{{{"Base Layer.OneWormEaten", 0.7f, 1.0f, 0},
                                       {"Base Layer.ThreeWormsEaten", 0.85f, 1.15f, 6},
                                       {"Base Layer.FiveWormsEaten", 1.0f, 1.3f, 10},
                                       {"Base Layer.TenWormsEaten", 1.4f, 1.5f, 14}}};
  for (const Gain& g : gains) {
    const float d = g.duration;
    // Times are fractions of the duration, so longer gains play the same motion more slowly. For
    // ten worms the scale springs to 1.725 at 0.252 s, holds 1.5 from 0.42 to 0.98 s and shrinks
    // to 0.9 at 1.4 s.
    const std::vector<AnimatorKey> scale{{0, 0.05f, kBack},          {0.18f * d, g.peak * 1.15f, kInOut},
                                         {0.3f * d, g.peak, kInOut}, {0.7f * d, g.peak, kIn},
                                         {d, g.peak * 0.6f}};
    // Alpha reaches 0 at the end, the same value Idle holds, so the jump in scale from the
    // shrunken popup back to 1 is not seen.
    controller->AddState(g.state, d, false)
        .Key(AnimatedProperty::ScaleX, scale)
        .Key(AnimatedProperty::ScaleY, scale)
        .Key(AnimatedProperty::PositionY, {{0, -90, kOut}, {0.3f * d, -40, kInOut}, {0.7f * d, -20, kIn}, {d, 20}})
        .Key(AnimatedProperty::Rotation, {{0, 0, kInOut},
                                          {0.25f * d, g.wobble, kInOut},
                                          {0.45f * d, -g.wobble, kInOut},
                                          {0.65f * d, g.wobble * 0.5f, kInOut},
                                          {d, 0}})
        .Key(AnimatedProperty::ColorA, {{0, 1}, {0.7f * d, 1, kIn}, {d, 0}})
        .Then("Base Layer.Idle");
  }
  controller->defaultState = "Base Layer.Idle";
  return controller;
}

}  // namespace art
