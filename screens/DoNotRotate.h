#pragma once
#include "engine/core/Component.h"

namespace grainfall {

/// Keeps its object upright in the world whatever its parents do (labels on spinning fruit).
class DoNotRotate : public engine::Component {
 protected:
  void Update() override;
};

}  // namespace grainfall
