#pragma once
#include "art/LookSet.h"

namespace art {

/// Worms ("creatures/worm", "creatures/worm_gold", "creatures/worm_hole"), insects
/// ("creatures/insect_good", a round friendly ladybird; "creatures/insect_bad", a striped wasp;
/// "creatures/insect_wing") and the power-up backdrops ("fx/space" behind the UFO,
/// "fx/color_overlay" for the colour switch, "fx/ufo_beam").
class CreatureLooks {
 public:
  static void AddTo(LookSet& set);
};

}  // namespace art
