#include "play/powerups/ColorSwitchOverlay.h"

#include "play/looks/Looks.h"

namespace grainfall {

void ColorSwitchOverlay::Start() {
  engine::Node* node = overlay.Get();
  if (node == nullptr) return;
  node->SetActive(true);
  Looks::Sound(*node, "blink");
  Looks::Animate(*node, 0, "appear", false);
  Looks::Queue(*node, 0, "idle", true);
}

void ColorSwitchOverlay::End() {
  if (engine::Node* node = overlay.Get(); node != nullptr && node->IsActiveSelf()) Looks::Animate(*node, 0, "disappear", false);
}

void ColorSwitchOverlay::Disable() {
  if (engine::Node* node = overlay.Get()) node->SetActive(false);
}

}  // namespace grainfall
