#pragma once
#include "engine/core/Component.h"

namespace grainfall {

/// The screen after the last level is won; leads back to the start screen.
class GamePassed : public engine::Component {
 public:
  void MainMenu();
};

}  // namespace grainfall
