/*
 * Keeps references to the sign nodes and restarts the rig of those still present whenever the
 * screen is shown: "appear" once, then "idle" looping.
 */
#include "screens/UpdateScreen.h"

#include "engine/core/Node.h"
#include "play/ui/RigView.h"

namespace grainfall {

UpdateScreen::UpdateScreen(const std::vector<engine::Node*>& s) {
  for (engine::Node* sign : s) signs.emplace_back(sign);
}

void UpdateScreen::OnShown() {
  for (const engine::Ref<engine::Node>& sign : signs) {
    engine::Node* node = sign.Get();
    if (node == nullptr) continue;
    RigView& view = RigView::Of(*node);
    view.Reinitialise();
    view.SetAnimation(0, "appear", false);
    view.AddAnimation(0, "idle", true);
  }
}

}  // namespace grainfall
