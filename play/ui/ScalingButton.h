#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace grainfall {

/// The press effect of every button: while the pointer holds the button down it shrinks to 90 %
/// within 0.1 s of real time, and it springs back as fast once released or left. At rest it
/// leaves the node's scale alone.
///
/// The UI hands pointer events to one handler per node (the button itself), so this effect reads
/// the pointer alongside it: a press that lands on this node's graphics, the pointer leaving them
/// and the release play the parts of pointer down, exit and up.
class ScalingButton : public engine::Component {
 public:
  static constexpr float kMaxShrink = 0.1f;

  float GetDownTimer() const { return downTimer; }
  bool IsPointerDown() const { return pointerDown; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool IsUnderPointer() const;
  void TrackPointer();

  engine::Vec3 startScale{1, 1, 1};
  bool pointerDown = false;
  float downTimer = 0;
};

}  // namespace grainfall
