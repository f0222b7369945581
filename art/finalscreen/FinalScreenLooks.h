#pragma once
#include "art/LookSet.h"

namespace art {

/// Looks of the final screen and the settings screen on the 1080 × 1920 canvas:
/// "final/back_win" (a sunny burst of rays), "final/back_fail" (a cool dusk with drifting clouds),
/// "final/glow" (the light behind a new star), "final/star_gold", "final/star_dark",
/// "final/share_face" (the share button: a wrennet peeking over an arrow), "final/share_badge"
/// (the +10 worms it pays once), "final/alert_badge" (the skins button's "!"),
/// "final/skip_face" (skip a level for a video), and "settings/switch_on", "settings/switch_off",
/// "settings/back" (the settings screen's backdrop).
class FinalScreenLooks {
 public:
  static void AddTo(LookSet& set);
};

}  // namespace art
