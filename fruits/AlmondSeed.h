#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "play/seeds/Seed.h"

namespace grainfall {

/// An almond in a hard hull. It starts hulled: the first peck only cracks the hull (whatever the
/// almond is, so a bad one is cracked safely) and the next peck eats or triggers it. Its look is
/// one animated body with a skin per seed type.
class AlmondSeed : public Seed {
 public:
  AlmondSeed() { seedState = SeedState::Hull; }

  /// `body` carries the almond's rig; `crackSound` plays when the hull cracks.
  void SetBody(engine::Node* bodyNode, std::string crackSound);
  engine::Node* GetBody() const { return body.Get(); }
  /// The animation playing on the body's track 0, "" when none (or no rig).
  std::string BodyAnimation() const;

  // --- overrides of Seed ---
  void UpdateVisual() override;
  /// Stops the worm and hands over the body itself (not a copy); the state is left as it is.
  engine::Node* TakeSeed() override;
  float GetRadius() const override { return 0.5f; }
  /// The hull cracks: the almond is in place and can be pecked for real.
  void KickHull() override;
  /// Blown up by a bomb: eaten at once, the worm gone, the empty place shown. (Only the almond's
  /// own bomb calls it.)
  void Explode() override;
  void WriteSnapshotFields(nlohmann::json& entry) const override;

 private:
  void StopWorm();

  engine::Ref<engine::Node> body;
  std::string explodeSound;
};

}  // namespace grainfall
