#pragma once
#include "engine/core/Component.h"

namespace grainfall {

/// Stretches a full-screen background drawn for 9:16 so it still fills screens of other shapes:
/// wider screens widen it, taller ones make it taller. Applied once, on its first frame.
class FillScaler : public engine::Component {
 public:
  static constexpr float kDesignAspect = 0.5625f;  // 9:16, width over height

 protected:
  void Start() override;
};

}  // namespace grainfall
