#pragma once
#include <memory>

#include "art/LookSet.h"
#include "engine/anim/SkeletonData.h"

namespace art {

/// The pistachio: a clay bowl ("pistachio/middle") on pistachio leaves ("pistachio/back") under a
/// ring of nuts, and the nut itself, a rig ("pistachio_nut") whose two shell halves part to show
/// the kernel. Skins by seed type: "normal", "bad" (a dark, blotched shell over a shrivelled
/// kernel), "tnt", "color", "space", "ice", "aim"; animations "close_idle", "open_idle", "open",
/// "close", "open_empty" and "disappear1" to "disappear5".
class PistachioLooks {
 public:
  static void AddTo(LookSet& set);
  static std::shared_ptr<const engine::SkeletonData> NutRig();
  /// The pistachio's mark on the level select, in a 200 × 200 box.
  static void DrawMark(engine::Canvas2D& c);
};

}  // namespace art
