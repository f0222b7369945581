#pragma once

#include "engine/anim/SkeletonBuilder.h"

namespace art {

/// What the rigs of the shelled nuts share: the skins that show a special seed in the nut's
/// place, and the motions of a nut whose two shell halves (bones "shell_l" and "shell_r", hinged
/// at the bottom) part over its kernel ("kernel", with the hollow "inner" behind it).
class NutRigs {
 public:
  /// How one kind of two-shelled nut moves.
  struct ShellMotion {
    float open = 34;           ///< degrees each half stands turned out while the nut is open
    float throwX = 0.45f;      ///< how far each half flies sideways in the second blast
    float throwY = 0.25f;      ///< and how far up
    float rise = 0.7f;         ///< how high the third blast lifts the whole nut
    bool cap = false;          ///< a cap on bone and slot "cap" lifts as the halves part (the hazelnut's)
  };

  /// The skins "tnt", "color", "space", "ice" and "aim": the special seed's look, `width` ×
  /// `height`, as attachment `slot` of slot `slot`.
  static void AddSpecialSkins(engine::SkeletonBuilder& b, const char* slot, float width, float height);
  /// The animations of a two-shelled nut: "close_idle", "open_idle", "open", "close",
  /// "open_empty" (the kernel eaten) and "disappear1" to "disappear5", five ways of vanishing in
  /// a blast so that the nuts of a ring do not vanish in step.
  static void AddShellAnimations(engine::SkeletonBuilder& b, const ShellMotion& m);
};

}  // namespace art
