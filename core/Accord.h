#pragma once
#include "engine/core/Component.h"

namespace grainfall {

/// Marks its object to survive scene loads, and does nothing else.
class Accord : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace grainfall
