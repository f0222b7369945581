/*
 * Builds the keyframed animations that the main scene's animators play. Each builder makes a
 * controller, adds its named states with keyed curves and hands it back as a pointer to const, so
 * nobody can change it after that. The public getters hold the result in a local static: the first
 * call builds it and later calls return the same object, which the animators of many nodes can
 * therefore share.
 */
#include "play/looks/LookAnimators.h"

namespace grainfall {

using engine::AnimatedProperty;
using engine::AnimatorController;
using engine::Curve;

namespace {

std::shared_ptr<const AnimatorController> BuildCamera() {
  auto c = std::make_shared<AnimatorController>("Camera");
  // A hard jolt that dies away over 0.45 s and ends back on the centre.
  c->AddState("Base Layer.CameraShake", 0.45f, false)
      .Key(AnimatedProperty::PositionX,
           {{0, 0}, {0.04f, 0.28f}, {0.09f, -0.24f}, {0.15f, 0.18f}, {0.22f, -0.12f}, {0.3f, 0.07f}, {0.38f, -0.03f}, {0.45f, 0}})
      .Key(AnimatedProperty::PositionY,
           {{0, 0}, {0.05f, -0.2f}, {0.11f, 0.17f}, {0.18f, -0.12f}, {0.26f, 0.08f}, {0.35f, -0.03f}, {0.45f, 0}});
  // Ends at kCameraLift, exactly where Down begins, so playing Down after a finished Up shows no
  // jump. Both states key X at 0 throughout, which clears a sideways offset left by an interrupted
  // shake.
  c->AddState("Base Layer.Up", 0.6f, false)
      .Key(AnimatedProperty::PositionX, {{0, 0}, {0.6f, 0}})
      .Key(AnimatedProperty::PositionY, {{0, 0, Curve::EaseInOut()}, {0.6f, LookAnimators::kCameraLift}});
  c->AddState("Base Layer.Down", 0.6f, false)
      .Key(AnimatedProperty::PositionX, {{0, 0}, {0.6f, 0}})
      .Key(AnimatedProperty::PositionY, {{0, LookAnimators::kCameraLift, Curve::EaseInOut()}, {0.6f, 0}});
  return c;
}

std::shared_ptr<const AnimatorController> BuildBanner() {
  auto c = std::make_shared<AnimatorController>("Banner");
  // Grows from 0 past full size to 1.18, dips to 0.94 and settles at 1 by 0.46 s. The equal last
  // keys hold it there until the state ends at 1.5 s.
  const std::vector<engine::AnimatorKey> pop{
      {0, 0, Curve::EaseOut()}, {0.22f, 1.18f, Curve::EaseInOut()}, {0.34f, 0.94f, Curve::EaseInOut()}, {0.46f, 1}, {1.5f, 1}};
  c->AddState("Base Layer.Completed", 1.5f, false)
      .Key(AnimatedProperty::ScaleX, pop)
      .Key(AnimatedProperty::ScaleY, pop)
      .Key(AnimatedProperty::Rotation, {{0, -12, Curve::EaseOut()}, {0.3f, 3}, {0.46f, 0}, {1.5f, 0}});
  return c;
}

std::shared_ptr<const AnimatorController> BuildStarMeter() {
  auto c = std::make_shared<AnimatorController>("StarMeter");
  const std::vector<engine::AnimatorKey> jolt{{0, 1}, {0.08f, 1.14f}, {0.2f, 0.94f}, {0.32f, 1.03f}, {0.42f, 1}};
  // Both lost stars get the same movement under two state names. The scale keys start and end at 1
  // and the rotation at 0, so the meter is left at rest.
  for (const char* state : {"Base Layer.NoThirdStar", "Base Layer.NoSecondStar"}) {
    c->AddState(state, 0.42f, false)
        .Key(AnimatedProperty::ScaleX, jolt)
        .Key(AnimatedProperty::ScaleY, jolt)
        .Key(AnimatedProperty::Rotation, {{0, 0}, {0.06f, -5}, {0.14f, 4}, {0.24f, -2}, {0.34f, 1}, {0.42f, 0}});
  }
  return c;
}

std::shared_ptr<const AnimatorController> BuildPulse() {
  auto c = std::make_shared<AnimatorController>("Pulse");
  // The first and last keys are both 1, so the loop restarts without a visible step.
  const std::vector<engine::AnimatorKey> breathe{
      {0, 1, Curve::EaseInOut()}, {0.6f, 1.08f, Curve::EaseInOut()}, {1.2f, 1}};
  c->AddState("Base Layer.Pulse", 1.2f, true).Key(AnimatedProperty::ScaleX, breathe).Key(AnimatedProperty::ScaleY, breathe);
  // A default state lets the pulse start without a PlayState call; the other controllers here set
  // none.
  c->defaultState = "Base Layer.Pulse";
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> LookAnimators::Camera() {
  // Initialised once, on the first call, even if several threads arrive together.
  static const auto controller = BuildCamera();
  return controller;
}

std::shared_ptr<const AnimatorController> LookAnimators::Banner() {
  static const auto controller = BuildBanner();
  return controller;
}

std::shared_ptr<const AnimatorController> LookAnimators::StarMeter() {
  static const auto controller = BuildStarMeter();
  return controller;
}

std::shared_ptr<const AnimatorController> LookAnimators::Pulse() {
  static const auto controller = BuildPulse();
  return controller;
}

}  // namespace grainfall
