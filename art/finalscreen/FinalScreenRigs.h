#pragma once
#include <memory>

#include "engine/anim/SkeletonData.h"

namespace art {

/// The animated pieces of the final screen, in units of the 1080 × 1920 canvas, centred on their
/// node. Each is built once and shared.
class FinalScreenRigs {
 public:
  /// A level star: "black" (an empty socket), "white" (gold, breathing) and "appear" (a gold star
  /// that drops in, overshoots and settles; 0.6 s).
  static std::shared_ptr<const engine::SkeletonData> Star();
  /// The light behind a star: "black" (none), "white" (a slow turning halo) and "appear" (a flash
  /// that widens and settles into the halo; 0.9 s).
  static std::shared_ptr<const engine::SkeletonData> Glow();
  /// The round button to the skins: "birds_appear" and "birds_idle", and the same with a
  /// bouncing "!" badge when a new bird can be bought: "birds_appear_alert", "birds_idle_alert".
  static std::shared_ptr<const engine::SkeletonData> SkinsButton();
  /// The share control in skin "wrennet": "share_btn_appear" (pops in), "share_btn" (a looping
  /// wiggle with the +10 badge: the bonus is still to be had) and "share_btn_idle" (badge gone).
  static std::shared_ptr<const engine::SkeletonData> Share();
};

}  // namespace art
