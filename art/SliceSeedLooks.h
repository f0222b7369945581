#pragma once
#include <string>
#include <vector>

#include "art/LookSet.h"
#include "engine/core/Math.h"

namespace art {

/// The colours of one fruit's slices: up to three plain looks, then the bad, eaten and bare ones.
struct SliceColours {
  std::string fruit;
  std::vector<engine::Color> skins;  ///< the outer end of a plain slice (peel or rind), one per look
  engine::Color flesh;               ///< the slice's body
  engine::Color bad;                 ///< a rotten slice
  engine::Color hollow;              ///< the empty place an eaten slice leaves
};

/// The slices of a ring of equal slices (durian, apple), drawn for a ring of radius 1 with their
/// outer end up: "<fruit>/slice_normal1".."3" (plain looks), "<fruit>/slice_bad" (dark, wrinkled,
/// a skull), "<fruit>/slice_empty" (eaten) and "<fruit>/slice_socket" (the bare flesh a special
/// seed's icon sits on). A slice is 24 degrees wide at full width; narrower rings squeeze it.
class SliceSeedLooks {
 public:
  static constexpr engine::Vec2 kWorldSize{0.40f, 0.5f};
  static constexpr engine::Vec2 kDesignSize{84, 104};
  static void AddTo(LookSet& set, const SliceColours& colours);
};

}  // namespace art
