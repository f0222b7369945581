/*
 * Takes one overlay node through showing, fading out and hiding; each step does nothing when the
 * node is gone.
 */
#include "play/powerups/ColorSwitchOverlay.h"

#include "play/looks/Looks.h"

namespace grainfall {

namespace {
constexpr const char* kSound = "color_switch";
}

void ColorSwitchOverlay::Start() {
  engine::Node* node = overlay.Get();
  if (node == nullptr) return;
  node->SetActive(true);
  Looks::SoundLoop(*node, kSound);  // for as long as the overlay shows
  Looks::Restart(*node);
  Looks::Animate(*node, 0, "appear", false);
  Looks::Queue(*node, 0, "idle", true);
}

void ColorSwitchOverlay::End() {
  // The node stays active and its sound is not stopped here, so Disable must follow to end both.
  if (engine::Node* node = overlay.Get(); node != nullptr && node->IsActiveSelf()) Looks::Animate(*node, 0, "disappear", false);
}

void ColorSwitchOverlay::Disable() {
  engine::Node* node = overlay.Get();
  if (node == nullptr) return;
  Looks::StopSound(*node, kSound);
  node->SetActive(false);
}

}  // namespace grainfall
