#pragma once
#include "fruits/PistachioSeed.h"

namespace grainfall {

/// The hazelnut's nut: the pistachio's shelled seed, struck closer to its centre, which gives up
/// its whole body (as eaten) when its ring is flung away.
class HazelnutSeed : public PistachioSeed {
 public:
  /// Eaten, its worm stopped, and its own body handed over (not a copy), if it has one.
  engine::Node* TakeSeed() override;
  float GetRadius() const override { return 0.3f; }
};

}  // namespace grainfall
