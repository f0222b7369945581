#pragma once
#include <vector>

#include "art/LookSet.h"

namespace art {

/// The rotator, a spinner toy: its hub ("rotator/middle", 1 × 1, scaled by twice the radius like
/// the cob), the tray the sectors turn on ("rotator/back", 1.3 × 1.3), the skull on a bad sector
/// ("rotator/bad_mark") and the tints of its sectors, which draw their own shapes.
class RotatorLooks {
 public:
  /// One of the three tints a sector is coloured with, good and bad.
  struct SectorTint {
    engine::Color good;
    engine::Color bad;
  };
  static void AddTo(LookSet& set);
  static const std::vector<SectorTint>& Tints();
  /// The rotator's mark on the level select, in a 200 × 200 box.
  static void DrawMark(engine::Canvas2D& c);
};

}  // namespace art
