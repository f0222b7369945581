#pragma once
#include "art/LookSet.h"

namespace art {

/// The raspberry under its drifting ring of seeds: "raspberry/back" (a star of green sepals
/// behind the berry) and "raspberry/middle" (the berry itself, a dome of little drupelets).
/// The level scales both by twice its radius, like the cob.
class RaspberryLooks {
 public:
  static void AddTo(LookSet& set);
  /// The raspberry's mark on the level select, in a 200 × 200 box.
  static void DrawMark(engine::Canvas2D& c);
};

}  // namespace art
