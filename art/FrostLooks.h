#pragma once
#include "art/LookSet.h"

namespace art {

/// The frost that grows over the screen's rim while a freeze runs: a crust of ice along every
/// edge, crystals and snowflakes in the corners, a soft cold glow fading inwards and nothing at
/// all in the middle, where the fruit and the bird play. It comes in pieces so that no screen
/// shape stretches a corner: "fx/frost_top" and "fx/frost_bottom" span the width (always 1080
/// canvas units) with both corners of their edge, and "fx/frost_left" and "fx/frost_right" are
/// the bands of the sides between them, drawn so that stretching them along the side (taller
/// screens) changes nothing that shows. The pieces meet where the side bands are alike.
class FrostLooks {
 public:
  /// The canvas width every piece is drawn for, and the height of the top and bottom pieces.
  static constexpr float kWidth = 1080;
  static constexpr float kEdgeHeight = 520;
  /// The width of a side band, and its length on a 9:16 screen (the length it is drawn at).
  static constexpr float kSideWidth = 120;
  static constexpr float kSideLength = 880;

  static void AddTo(LookSet& set);
};

}  // namespace art
