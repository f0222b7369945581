#pragma once
#include "art/LookSet.h"
#include "engine/render/Canvas2D.h"

namespace engine {
class Node;
}

namespace art {

/// The cherries: "cherry/middle" (1 × 1 world units, scaled by twice the ring's radius), a
/// knot of leaves where the stalks meet at the centre, and the stalk each cherry hangs on.
class CherryLooks {
 public:
  static void AddTo(LookSet& set);
  /// Draws `stalk` as a cherry's stalk (the seed sets its two points).
  static void DressStalk(engine::Node& stalk);
  /// The cherry's mark on the level select: a pair of cherries on joined stalks, 200 × 200.
  static void DrawMark(engine::Canvas2D& c);
};

}  // namespace art
