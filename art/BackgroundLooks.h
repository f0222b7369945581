#pragma once
#include "art/LookSet.h"

namespace art {

/// The backdrop of each fruit ("backgrounds/corn", ...): a soft vertical gradient with a few large
/// simple shapes (hills, leaves, a table cloth), and the darker "backgrounds/fog" of fog levels.
/// All are 5.8 × 10.3 world units, enough to cover the 9:16 view of half-height 5.
class BackgroundLooks {
 public:
  static constexpr engine::Vec2 kWorldSize{5.8f, 10.3f};
  static void AddTo(LookSet& set);
};

}  // namespace art
