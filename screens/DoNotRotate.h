#pragma once
#include "engine/core/Component.h"

namespace grainfall {

/// Keeps its object upright in the world whatever its parents do (the mist over a bird that runs
/// round a fruit). It acts after every update, so a parent turned in this frame is undone too.
class DoNotRotate : public engine::Component {
 protected:
  void LateUpdate() override;
};

}  // namespace grainfall
