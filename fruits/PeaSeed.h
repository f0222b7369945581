#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "play/seeds/Seed.h"

namespace grainfall {

/// A pea in its pod: it rolls along the pod, bounces off the pod's ends and off its neighbours,
/// and closes up the gap an eaten pea leaves. The pod level moves it; the pea keeps where it is
/// along its pod and which way it is heading.
class PeaSeed : public Seed {
 public:
  /// Normalised distance: peas are a little rounder to the beak than plain seeds.
  float HowIsPointIn(engine::Vec3 point) const override;
  float GetRadius() const override { return 0.25f; }
  /// Turns the worm to look out along `wormAngle` before it comes out.
  void WormGetOut() override;
  void WriteSnapshotFields(nlohmann::json& entry) const override;

  void SetWormDirection(float angle) { wormAngle = angle; }

  /// Rolling direction counter: 0 or more rolls towards the pod's end (f grows), below 0 back.
  int movementDirection = 0;
  int podNumber = 0;
  float positionInPea = 0;           ///< fraction f along the pod
  float predictedPositionInPea = 0;  ///< the fraction it would reach this frame
  engine::Vec3 predictedPosition{};  ///< world position at the predicted fraction
  float wormAngle = 0;               ///< world rotation of the worm as it looks out, degrees
};

}  // namespace grainfall
