#pragma once
#include "art/LookSet.h"

namespace art {

/// The level HUD on the 1080 × 1920 canvas: caption plate, star meter and stars, power-up bar and
/// meters, tap hint hand, tutorial cards, pause button and menu panel, revive offer, banners.
class HudLooks {
 public:
  static void AddTo(LookSet& set);
};

}  // namespace art
