#pragma once
#include <memory>

#include "art/LookSet.h"
#include "engine/anim/SkeletonData.h"

namespace art {

/// The almond: a round wooden board ("almond/middle") on blossoming twigs ("almond/back") under a
/// ring of almonds, and the almond itself, a rig ("almond_nut") whose green hull bursts to show
/// the nut. Skins by seed type: "normal", "bad", "tnt", "color", "space", "ice", "aim"; animations
/// "closed" (hulled), "explode" (the hull bursting), "open" (cracked, edible) and "empty" (eaten).
class AlmondLooks {
 public:
  static void AddTo(LookSet& set);
  static std::shared_ptr<const engine::SkeletonData> NutRig();
  /// The almond's mark on the level select, in a 200 × 200 box.
  static void DrawMark(engine::Canvas2D& c);
};

}  // namespace art
