#pragma once
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"

namespace art {

/// The figures of the daily-bonus screen and the money bar, in units of the 1080×1920 canvas.
class BonusRigs {
 public:
  /// The bundle of worms tied with a bow ("worm_bundle"), its base at the origin, about 320 × 360:
  /// "appear" 0.8 (drops in and lands with a squash), "idle" 1.6 (the worms wriggle), "hit" 0.3
  /// (a bite squashes it), "hide" 0.5 (it pops away to a speck).
  static std::shared_ptr<const engine::SkeletonData> WormBundle();

  /// The money bar's gain show on its "+N" popup: "Base Layer.OneWormEaten" 0.7 s,
  /// "ThreeWormsEaten" 0.85 s, "FiveWormsEaten" 1.0 s and "TenWormsEaten" 1.4 s, each bigger and
  /// livelier than the last, rising 90 units into the bar and fading; "Base Layer.Idle" (the
  /// default) keeps the popup see-through.
  static std::shared_ptr<const engine::AnimatorController> MoneyBarGain();
};

}  // namespace art
