#pragma once
#include <memory>

#include "art/LookSet.h"
#include "engine/anim/SkeletonData.h"

namespace art {

/// The hazelnut cluster: its leafy husk ("hazelnut/cluster", 1 × 1 at scale 1, scaled by the fruit
/// to 2.3 × the radius of its current ring) and the nut, a rig ("hazelnut_nut", 0.3 × 0.34 at
/// scale 1) whose two brown shell halves part under a frilled green cap to show the kernel.
/// Skins by seed type: "normal", "bad" (a black, cracked shell over a mouldy kernel with a skull),
/// "tnt", "color", "space", "ice", "aim"; animations "close_idle", "open_idle", "open", "close",
/// "open_empty" and "disappear1" to "disappear5".
class HazelnutLooks {
 public:
  static void AddTo(LookSet& set);
  /// The hazelnut's mark on the level select: one nut under its frilled cap, 200 × 200.
  static void DrawMark(engine::Canvas2D& c);
  static std::shared_ptr<const engine::SkeletonData> NutRig();
};

}  // namespace art
