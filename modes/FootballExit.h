#pragma once
#include "engine/core/Component.h"

namespace grainfall {

/// The way out of the football scene: the back key (Escape) or the home button fades out
/// (through the FootballFade beside it, when there is one) and goes back to the mode menu.
class FootballExit : public engine::Component {
 public:
  /// Leaves once: a second press while the scene fades out changes nothing.
  void Leave();

 protected:
  void Update() override;

 private:
  bool leaving = false;
};

}  // namespace grainfall
