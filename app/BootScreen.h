#pragma once
#include "engine/core/Component.h"

namespace app {

/// The first screen while the game's own scenes are not part of the build: it waits for the
/// player, and the back key (Escape) leaves the game as it does on the first screen.
class BootScreen : public engine::Component {
 protected:
  void Start() override;
  void Update() override;
};

}  // namespace app
