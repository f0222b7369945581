#pragma once
#include "art/LookSet.h"

namespace art {

/// The durian: its slices (see SliceSeedLooks), "durian/middle" (the pale flesh under the ring),
/// "durian/hull" (the spiky shell over it, 1.4 × 1.4 so that twice the radius covers the ring),
/// "durian/back" (the burst shell left behind it), "durian/detonator" and
/// "durian/detonator_pressed" (a red push button, and the same pushed in and green),
/// "durian/bomb", "durian/counter_dial", "durian/counter_hand" and "durian/shard" (the rigs').
class DurianLooks {
 public:
  static void AddTo(LookSet& set);
  /// The durian's mark on the level select, in a 200 × 200 box: the spiky shell and its bomb.
  static void DrawMark(engine::Canvas2D& c);
};

}  // namespace art
