#pragma once
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace grainfall {

/// The controller's side of a colour switch: the full-screen overlay that blinks in while the
/// fruit has its good and bad seeds swapped. The swap itself and its three seconds belong to the
/// Level; it calls the controller at the start, when the switch ends and once it is gone.
class ColorSwitchOverlay {
 public:
  explicit ColorSwitchOverlay(engine::Node* overlay) : overlay(overlay) {}

  /// Shows the overlay with its blink, its appearing and then its idle loop.
  void Start();
  /// Plays the disappearing of a shown overlay (the switch is over, the overlay still fades).
  void End();
  /// Hides the overlay.
  void Disable();

 private:
  engine::Ref<engine::Node> overlay;
};

}  // namespace grainfall
