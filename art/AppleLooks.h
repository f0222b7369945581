#pragma once
#include "art/LookSet.h"

namespace art {

/// The apple cut across: its slices in three peels (red, green, golden; see SliceSeedLooks),
/// "apple/middle" (the core with its star of pips) and "apple/back" (the round of red peel
/// behind the ring, with its stalk and a leaf). The level scales both by twice its radius.
class AppleLooks {
 public:
  static void AddTo(LookSet& set);
  /// The apple's mark on the level select, in a 200 × 200 box.
  static void DrawMark(engine::Canvas2D& c);
};

}  // namespace art
