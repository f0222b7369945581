#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace grainfall {

/// A fruit giving a little under a peck: its target (the seed holder) squashes and springs back.
/// Only the picture squashes: the scale is put on after the frame's rules have run (LateUpdate)
/// and taken off again once the frame is drawn, so seeds keep their places for every strike, the
/// bot and the state snapshot.
class RenderSquash : public engine::Component {
 public:
  static constexpr float kSeconds = 0.18f;
  /// Largest change of width and height, as a fraction of the rest scale.
  static constexpr float kAmount = 0.045f;

  explicit RenderSquash(engine::Node* target) : target(target) {}

  /// Starts a squash (again from its start when one is running).
  void Kick() { timer = 0; }
  bool IsSquashing() const { return timer >= 0; }
  /// Width and height factors at `progress` 0..1: wide and flat, a small overshoot, at rest.
  static engine::Vec2 Factors(float progress);

 protected:
  void LateUpdate() override;

 private:
  engine::Routine RestoreAtEndOfFrame();
  void Restore();

  engine::Ref<engine::Node> target;
  float timer = -1;
  bool applied = false;
  engine::Vec3 restScale{1, 1, 1};
  engine::Vec3 appliedScale{1, 1, 1};
};

}  // namespace grainfall
