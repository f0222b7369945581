#pragma once
#include "engine/core/Component.h"

namespace grainfall {

/// On the desktop a level must not run on while the player is in another window: when the window
/// loses focus during a live level, the pause menu opens as the back key would open it. Getting
/// the focus back leaves the menu open; the player resumes. Put it on the HUD.
class PauseOnFocusLoss : public engine::Component {
 protected:
  void Update() override;

 private:
  bool wasFocused = true;
};

}  // namespace grainfall
