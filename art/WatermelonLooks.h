#pragma once
#include "art/LookSet.h"

namespace art {

/// The watermelon slice and its flesh cells. The cell looks are drawn square and stretched by
/// their quads onto each trapezoid, top edge along the rind: "watermelon/cell" (white flesh with
/// a dark pip, tinted by the cell's good colour), "watermelon/cell_bad" (wrinkled, tinted dark),
/// "watermelon/cell_bad_mark" (the skull on a bad cell), "watermelon/cell_color" (rainbow
/// flesh), "watermelon/cell_eaten" (the bitten hollow) and "watermelon/cell_socket". The body
/// "watermelon/slice" is a half disc with its rind, 0.7 × 0.7 at scale 1: scaled by 3·radius its
/// flesh ends just past the radius, where the outer row of cells ends.
class WatermelonLooks {
 public:
  static void AddTo(LookSet& set);
  /// The watermelon's mark on the level select: a wedge of slice, in a 200 × 200 box.
  static void DrawMark(engine::Canvas2D& c);
};

}  // namespace art
