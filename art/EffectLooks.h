#pragma once
#include "art/LookSet.h"

namespace art {

/// Overlays and effect pieces: fog haze ("fx/fog" in front of the scene, "fx/fog_bird" on the
/// bird), the screen fade ("fx/fade"), explosions ("fx/explosion_big", "fx/boom", "fx/flash"),
/// particles ("fx/spark", "fx/smoke", "fx/dust", "fx/crumb") and the fruit pieces flying at
/// victory ("fx/debris_<fruit>", "fx/leaf").
class EffectLooks {
 public:
  static void AddTo(LookSet& set);
};

}  // namespace art
