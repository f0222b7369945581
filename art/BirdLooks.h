#pragma once
#include "art/LookSet.h"

namespace art {

/// The bird's parts ("bird/body", "bird/head", "bird/eyes", "bird/beak_upper", ...), its
/// accessories (crests, hats, masks, patterns) and its weapons. Feathered parts are drawn in light
/// neutral tones so each skin tints them to its colours; eyes, accessories and weapons carry their
/// own colours. Sizes are in the bird rig's units (the rig stands about 3 units tall).
class BirdLooks {
 public:
  /// Design units per rig unit.
  static constexpr float kDesignPerUnit = 100;
  static void AddTo(LookSet& set);
};

}  // namespace art
