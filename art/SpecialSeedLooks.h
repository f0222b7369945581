#pragma once
#include <string>

#include "art/LookSet.h"

namespace art {

/// Looks of the special seeds and their helpers, shared by every fruit: "seeds/bomb" (a red cask)
/// with "seeds/bomb_detonator" (its lit fuse), "seeds/laser" (a cyan crystal), "seeds/color" (a
/// rainbow swirl), "seeds/ufo" (a saucer), "seeds/freeze" (an ice cube), "seeds/fire" (a crosshair
/// in a flame), "seeds/respawn_sprout", "seeds/laser_beam" and "seeds/tutor_arrow".
class SpecialSeedLooks {
 public:
  static void AddTo(LookSet& set);
  /// Draws the icon of a power-up seed ("bomb", "laser", "color", "ufo", "freeze", "fire") into
  /// the seeds' 100 × 120 design box; the HUD reuses them on its meters.
  static void DrawIcon(engine::Canvas2D& c, const std::string& kind);
};

}  // namespace art
