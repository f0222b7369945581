#pragma once
#include "art/LookSet.h"

namespace art {

/// The pomegranate cut across: "garnet/body", a thick red rind round a pale membrane with its
/// crown on top, 1 × 1 at scale 1. The fruit scales it by 2.3 × the radius of its current ring,
/// so the rind always hugs the ring the bird is eating.
class GarnetLooks {
 public:
  static void AddTo(LookSet& set);
  /// The pomegranate's mark on the level select: the whole fruit with its crown, 200 × 200.
  static void DrawMark(engine::Canvas2D& c);
};

}  // namespace art
