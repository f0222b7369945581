#pragma once
#include "engine/core/Component.h"

namespace grainfall {

/// Shows the level controller's fade on the full-screen fade image: each frame, after the fade
/// routines have run, the image's opacity follows the controller's, its colour kept.
class FadeView : public engine::Component {
 protected:
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};

}  // namespace grainfall
