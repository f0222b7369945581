#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace grainfall {

/// Keeps a tutorial arrow beside what it points at, never over it: it stands off its target
/// (a seed: outward from the fruit's centre, where the ring is open; an insect: above it), tip
/// towards it, bobbing a little. It moves only the arrow's look; the rules never read it.
class HintArrow : public engine::Component {
 public:
  enum class Side { Outward, Above };

  HintArrow(engine::Node* target, Side side) : target(target), side(side) {}

  /// World units between the target's centre and the arrow's tip at rest, for a target of scale 1:
  /// beyond a seed's look (0.36 tall at scale 1) with a little air.
  static constexpr float kTipGap = 0.2f;

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<engine::Node> target;
  Side side;
};

}  // namespace grainfall
