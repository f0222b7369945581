#pragma once
#include "engine/core/Component.h"

namespace grainfall {

/// The way out of the football scene: the back key (Escape) fades out (through the FootballFade
/// beside it, when there is one) and goes back to the mode menu.
class FootballExit : public engine::Component {
 protected:
  void Update() override;
};

}  // namespace grainfall
