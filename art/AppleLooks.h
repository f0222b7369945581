#pragma once
#include "art/LookSet.h"

namespace art {

/// The apple cut across: its slices in three peels (red, green, golden; see SliceSeedLooks),
/// "apple/middle" (the core with its star of pips) and "apple/back" (the round of red peel
/// behind the ring, with its stalk and a leaf). The level scales both by twice its radius.
class AppleLooks {
 public:
  static void AddTo(LookSet& set);
};

}  // namespace art
