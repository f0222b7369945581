#pragma once
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace grainfall {

/// The animator controllers of the main scene, each built once and shared: the camera's moves,
/// the win and fail banners, the star meter and a soft pulse for prompts.
class LookAnimators {
 public:
  /// "Base Layer.CameraShake", "Base Layer.Up" (the camera lifts for the revive offer) and
  /// "Base Layer.Down" (back to the centre), keying the camera's local position.
  static std::shared_ptr<const engine::AnimatorController> Camera();
  /// "Base Layer.Completed": the banner pops in and stays. Banners start at scale 0.
  static std::shared_ptr<const engine::AnimatorController> Banner();
  /// "Base Layer.NoThirdStar" and "Base Layer.NoSecondStar": the meter jolts as a star is lost.
  static std::shared_ptr<const engine::AnimatorController> StarMeter();
  /// "Base Layer.Pulse", played on waking: a gentle breathing scale, looping.
  static std::shared_ptr<const engine::AnimatorController> Pulse();

  /// How far the camera lifts for the revive offer, in world units.
  static constexpr float kCameraLift = 1.2f;
};

}  // namespace grainfall
