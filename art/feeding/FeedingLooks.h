#pragma once
#include "art/LookSet.h"

namespace art {

/// The feeding mode's looks: three stage backgrounds, the cannon, seed and worm shots in four
/// combo tiers each, the chicks' platform, confetti, the field's edge and the red border.
class FeedingLooks {
 public:
  static constexpr int kBackgrounds = 3;
  static constexpr int kComboTiers = 4;
  /// World size of the backgrounds (the view of half-height 5, a little wider than 9:16).
  static constexpr engine::Vec2 kBackgroundSize{5.8f, 10.3f};
  /// World size of the field's edge look; its inner line lies where the border triggers begin.
  static constexpr engine::Vec2 kFieldSize{5.5f, 9.15f};

  static void AddTo(LookSet& set);
};

}  // namespace art
