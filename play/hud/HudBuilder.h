#pragma once
#include "engine/core/Math.h"
#include "play/hud/Hud.h"

namespace grainfall {

/// Lays out the level HUD on the 1080 × 1920 canvas under the `hud` screen node: caption plate,
/// star meter, power-up bar, tap hint, tutorial card, banners, pause button and menu, revive
/// offer. Everything hangs from the top or the centre, so very tall screens only add sky; the top
/// row keeps the interface margins (UiKit::Frame).
class HudBuilder {
 public:
  struct Result {
    Hud::Parts parts;
    engine::Node* pauseButton = nullptr;
  };
  /// Builds the HUD's nodes; the buttons call the Hud component on `hud` (added by the caller).
  static Result Build(engine::Node* hud);

  /// The pause button's centre: top left, its 200-pixel tap zone inside the safe margin.
  static constexpr engine::Vec2 kPauseButtonOffset{110, -115};
  static constexpr engine::Vec2 kPauseButtonSize{150, 160};
};

}  // namespace grainfall
