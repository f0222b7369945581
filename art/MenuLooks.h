#pragma once
#include "art/LookSet.h"

namespace art {

/// Menu pieces on the 1080 × 1920 canvas: rounded buttons with a drop shadow ("ui/button_green",
/// ...), round icon buttons ("ui/button_play", ...), glyphs ("ui/icon_home", ...), panels, the
/// worm coins ("ui/coin", "ui/coin_gold"), the money bar and level-select tiles.
class MenuLooks {
 public:
  static void AddTo(LookSet& set);
};

}  // namespace art
