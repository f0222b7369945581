#pragma once
#include "engine/core/Component.h"

namespace grainfall {

/// Lets a fog haze drift slowly from side to side and breathe, so fog levels feel alive.
class FogDrift : public engine::Component {
 public:
  /// Side-to-side sway in world units and its period in seconds.
  float amplitude = 0.35f;
  float period = 9.0f;

 protected:
  void Update() override;

 private:
  float time_ = 0;
};

}  // namespace grainfall
